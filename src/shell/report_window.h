#pragma once
// A window with one list: the rows of an import report (line, column, reason) or of a
// comparison (field and the two values), with a Close button.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QTreeWidget;

namespace hb {

class ReportWindow : public QDialog {
    Q_OBJECT

  public:
    // emptyText is shown instead of the list when there are no rows.
    ReportWindow(const QString& title, const QStringList& headers,
                 const std::vector<QStringList>& rows, const QString& emptyText,
                 const QString& closeCaption, QWidget* parent = nullptr);

    QTreeWidget* list() const { return list_; }
    QLabel* emptyLabel() const { return empty_; }

  private:
    QTreeWidget* list_ = nullptr;
    QLabel* empty_ = nullptr;
};

}  // namespace hb

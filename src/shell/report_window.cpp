/*
 * Builds a read-only dialog from a title, column headers and rows of text, one flat list item per
 * row, with a Close button that rejects the dialog. When there are no rows, a label with the empty
 * text takes the list's place and the window opens smaller.
 */
#include "shell/report_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/accessible_names.h"

namespace hb {

ReportWindow::ReportWindow(const QString& title, const QStringList& headers,
                           const std::vector<QStringList>& rows, const QString& emptyText,
                           const QString& closeCaption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ReportWindow"));
    setWindowTitle(title);
    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("ReportList"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAlternatingRowColors(true);
    list_->setHeaderLabels(headers);
    // The list is all the window holds: it goes by the window's title.
    nameControl(*list_, title);
    for (const QStringList& row : rows) new QTreeWidgetItem(list_, row);
    // Every column but the last is fitted to its contents and the last stretches, so with headers
    // line, column and reason, the reason gets all the spare width.
    for (int c = 0; c + 1 < headers.size(); ++c) list_->resizeColumnToContents(c);
    list_->header()->setStretchLastSection(true);

    empty_ = new QLabel(emptyText);
    empty_->setObjectName(QStringLiteral("ReportEmpty"));
    // Exactly one of the label and the list is visible, chosen by whether rows is empty.
    empty_->setVisible(rows.empty());
    list_->setVisible(!rows.empty());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(closeCaption);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(empty_);
    layout->addWidget(buttons);
    // 360 by 120 is enough for the one label; a filled list gets 760 by 360.
    resize(rows.empty() ? QSize(360, 120) : QSize(760, 360));
}

}  // namespace hb

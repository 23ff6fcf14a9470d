#include "platform/accessible_names.h"

#include <QObject>
#include <QRegularExpression>
#include <QWidget>

#include "platform/qt_text.h"

namespace hb {

namespace {

// The texts a control was named and described from, kept as a child of the control so that they
// live and die with it.
class AccessibleTexts : public QObject {
    Q_OBJECT
  public:
    explicit AccessibleTexts(QWidget& control) : QObject(&control) {}

    void apply(QWidget& control, Lang lang) const {
        if (name) control.setAccessibleName(withoutAccessKey(qtText(*name, lang)));
        if (description) control.setAccessibleDescription(withoutAccessKey(qtText(*description, lang)));
    }

    const Text* name = nullptr;
    const Text* description = nullptr;
};

AccessibleTexts* findTexts(const QWidget& control) {
    return control.findChild<AccessibleTexts*>(QString(), Qt::FindDirectChildrenOnly);
}

AccessibleTexts& textsOf(QWidget& control) {
    AccessibleTexts* texts = findTexts(control);
    return texts ? *texts : *new AccessibleTexts(control);
}

}  // namespace

QString withoutAccessKey(const QString& caption) {
    static const QRegularExpression bracketedKey(QStringLiteral("\\(&[^&)]\\)"));
    const QString text = QString(caption).remove(bracketedKey);
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&&" stands for an ampersand that is shown; a single "&" marks the key.
        if (text[i] == QLatin1Char('&') && ++i == text.size()) break;
        name += text[i];
    }
    return name.trimmed();
}

void nameControl(QWidget& control, const Text& name, Lang lang) {
    AccessibleTexts& texts = textsOf(control);
    texts.name = &name;
    texts.apply(control, lang);
}

void describeControl(QWidget& control, const Text& description, Lang lang) {
    AccessibleTexts& texts = textsOf(control);
    texts.description = &description;
    texts.apply(control, lang);
}

void nameControl(QWidget& control, const QString& name) {
    // A name from a text no longer applies.
    if (AccessibleTexts* texts = findTexts(control)) texts->name = nullptr;
    // Unchanged names are not announced again.
    if (control.accessibleName() != withoutAccessKey(name))
        control.setAccessibleName(withoutAccessKey(name));
}

void describeControl(QWidget& control, const QString& description) {
    if (AccessibleTexts* texts = findTexts(control)) texts->description = nullptr;
    if (control.accessibleDescription() != description)
        control.setAccessibleDescription(description);
}

void relabelControls(QWidget& window, Lang lang) {
    for (const AccessibleTexts* texts : window.findChildren<AccessibleTexts*>()) {
        if (auto* control = qobject_cast<QWidget*>(texts->parent())) texts->apply(*control, lang);
    }
}

}  // namespace hb

#include "accessible_names.moc"

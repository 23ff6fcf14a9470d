#include "platform/accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include "platform/qt_text.h"

namespace hb {

namespace {

// What a control was named and described from, kept as a child of the control so that it lives
// and dies with it, and puts the name and description together again when the language or the
// shown entry of a drop-down list changes.
class AccessibleTexts : public QObject {
    Q_OBJECT
  public:
    explicit AccessibleTexts(QWidget& control) : QObject(&control), control_(control) {}

    void apply() const {
        if (name) setName(withoutAccessKey(qtText(*name, lang)));
        // A description set some other way stays until one is given here.
        if (!describes) return;
        QStringList parts;
        auto* list = showsValue ? qobject_cast<QComboBox*>(&control_) : nullptr;
        if (list) parts << list->currentText();
        parts << (description ? withoutAccessKey(qtText(*description, lang)) : fixedDescription);
        parts.removeAll(QString());
        // Unchanged texts are not set again: a screen reader would announce them once more.
        if (control_.accessibleDescription() != parts.join(QStringLiteral(". ")))
            control_.setAccessibleDescription(parts.join(QStringLiteral(". ")));
    }

    void setName(const QString& text) const {
        if (control_.accessibleName() != text) control_.setAccessibleName(text);
    }

    Lang lang = Lang::English;
    const Text* name = nullptr;
    const Text* description = nullptr;
    // A description made at run time, used when there is no description from a text.
    QString fixedDescription;
    // The control is a drop-down list whose shown entry leads its description.
    bool showsValue = false;
    // The description is made here.
    bool describes = false;

  private:
    QWidget& control_;
};

AccessibleTexts* findTexts(const QWidget& control) {
    return control.findChild<AccessibleTexts*>(QString(), Qt::FindDirectChildrenOnly);
}

AccessibleTexts& textsOf(QWidget& control) {
    AccessibleTexts* texts = findTexts(control);
    return texts ? *texts : *new AccessibleTexts(control);
}

// Puts the shown entry into the description of every drop-down list as it is first shown.
class ListValueAnnouncer : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            if (auto* list = qobject_cast<QComboBox*>(watched)) follow(*list);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    static void follow(QComboBox& list) {
        AccessibleTexts& texts = textsOf(list);
        if (texts.showsValue) return;
        texts.showsValue = true;
        texts.describes = true;
        texts.apply();
        QObject::connect(&list, &QComboBox::currentTextChanged, &texts,
                         [&texts] { texts.apply(); });
    }
};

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
    texts.lang = lang;
    texts.apply();
}

void describeControl(QWidget& control, const Text& description, Lang lang) {
    AccessibleTexts& texts = textsOf(control);
    texts.description = &description;
    texts.lang = lang;
    texts.describes = true;
    texts.apply();
}

void nameControl(QWidget& control, const QString& name) {
    AccessibleTexts& texts = textsOf(control);
    // A name from a text no longer applies.
    texts.name = nullptr;
    texts.setName(withoutAccessKey(name));
}

void describeControl(QWidget& control, const QString& description) {
    AccessibleTexts& texts = textsOf(control);
    texts.description = nullptr;
    texts.fixedDescription = description;
    texts.describes = true;
    texts.apply();
}

void relabelControls(QWidget& window, Lang lang) {
    for (AccessibleTexts* texts : window.findChildren<AccessibleTexts*>()) {
        texts->lang = lang;
        texts->apply();
    }
}

namespace {

const QString kAnnouncerName = QStringLiteral("hb-announcement");

// The announcer as screen readers meet it: a notification, which they read out when it shows.
class NotificationFace : public QAccessibleWidget {
  public:
    explicit NotificationFace(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
};

QAccessibleInterface* notificationFace(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || className != QLatin1String("QWidget") ||
        widget->objectName() != kAnnouncerName)
        return nullptr;
    return new NotificationFace(widget);
}

}  // namespace

QWidget* announcer(const QWidget& window) {
    return window.findChild<QWidget*>(kAnnouncerName, Qt::FindDirectChildrenOnly);
}

void announce(QWidget& window, const QString& text) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(notificationFace);
        return true;
    }();
    (void)factoryInstalled;
    QWidget* box = announcer(window);
    if (box == nullptr) {
        box = new QWidget(&window);
        box->setObjectName(kAnnouncerName);
        // Nothing to see: a screen reader hears it as it shows.
        box->setGeometry(0, 0, 0, 0);
        box->setFocusPolicy(Qt::NoFocus);
    }
    box->hide();
    box->setAccessibleName(text);
    box->show();
}

void announceListValues(QApplication& application) {
#if defined(Q_OS_LINUX) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    const QString name = QStringLiteral("ListValueAnnouncer");
    if (application.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* announcer = new ListValueAnnouncer(&application);
    announcer->setObjectName(name);
    application.installEventFilter(announcer);
#else
    Q_UNUSED(application)
#endif
}

}  // namespace hb

#include "accessible_names.moc"

// The new-game dialog and its controls.

#include "ui/windows/NewGameDialog.h"

#include "game/BoardGeometry.h"
#include "pictures/Fonts.h"
#include "pictures/NamedColours.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/ImageControl.h"
#include "ui/controls/OwnLook.h"
#include "ui/controls/Tag.h"
#include "ui/shaped/ShapedBackground.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyleFactory>
#include <QValidator>
#include <QWheelEvent>

#include <algorithm>
#include <tuple>

namespace {

// A board size: a number from 3 to 15 whose text is never edited. It changes only by
// steps of 1, through its arrows or the Up and Down keys, and a step past a bound
// leaves the bound.
class SpinField : public QSpinBox {
public:
    explicit SpinField(QWidget* parent) : QSpinBox(parent)
    {
        setRange(MinBoardSide, MaxBoardSide);
        setValue(MaxBoardSide);
        // The line edit, not the spin box: a read-only spin box loses its arrows too.
        lineEdit()->setReadOnly(true);
        lineEdit()->setMaxLength(2);
    }

    // Read-only stops the keyboard and the context menu, but not paste(), cut() or
    // insert() called on the line edit, and a read-only line edit cannot undo a
    // refused change. So whatever text it is given, it is handed back the value's.
    QValidator::State validate(QString& input, int&) const override
    {
        input = textFromValue(value());
        return QValidator::Acceptable;
    }

    // Qt makes a step of 10 while the style's step modifier (Ctrl) is held.
    void stepBy(int steps) override { QSpinBox::stepBy(std::clamp(steps, -1, 1)); }

protected:
    // Only the arrows and the Up and Down keys step a size: not the page keys, which
    // would step 10, nor the wheel.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)
            event->ignore();
        else
            QSpinBox::keyPressEvent(event);
    }

    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

// A name is any text at all, but the edit's length limit counts UTF-16 units: a
// character of two units that would straddle the limit, typed or pasted, is cut in
// half. The orphaned half is dropped, so such a character is refused whole.
class WholeCharacters : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        for (qsizetype i = 0; i < input.size();) {
            const bool paired = input[i].isHighSurrogate() && i + 1 < input.size()
                && input[i + 1].isLowSurrogate();
            if (paired) {
                i += 2;
            } else if (input[i].isSurrogate()) {
                input.remove(i, 1);
                if (pos > i)
                    --pos;
            } else {
                ++i;
            }
        }
        return Acceptable;
    }
};

// Qt's Fusion style draws the box of a check box 14 pixels square: in our 13 x 13 check
// boxes it would lose its right and bottom edges. It wraps a Fusion of its own, never
// the application's style, which is the desktop's.
class BoxOf13 : public QProxyStyle {
public:
    BoxOf13() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        const int pixels = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)
            return std::min(pixels, 13);
        return pixels;
    }
};

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    // A label has no background of its own: only its text shows over the picture.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The stand-in face runs a few pixels wider than the one the places were made
    // for: a label grows to the right rather than lose the end of its text.
    label->resize(std::max(geometry.width(), label->sizeHint().width()), geometry.height());
    return label;
}

// `accessibleName`: what a screen reader calls it, as the label before the row names
// the row and not the field.
QSpinBox* makeSpinField(QWidget* parent, const char* name, const QString& accessibleName,
                        QRect geometry)
{
    auto* spin = new SpinField(parent);
    spin->setObjectName(name);
    spin->setAccessibleName(accessibleName);
    spin->setGeometry(geometry);
    return spin;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, int tag, const QString& text,
                    QRect geometry, const QValidator* validator)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setAccessibleName(QString("Imię gracza %1").arg(tag));
    setTag(edit, tag);
    edit->setGeometry(geometry);
    edit->setMaxLength(32);
    edit->setValidator(validator);
    return edit;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, int tag, QRect geometry)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    // It shows no caption: a screen reader reads this instead.
    box->setAccessibleName(QString("Gracz %1 gra").arg(tag));
    setTag(box, tag);
    box->setGeometry(geometry);
    auto* style = new BoxOf13;
    style->setParent(box);
    box->setStyle(style);
    // Sky blue around the box instead of the background picture.
    QPalette palette = box->palette();
    palette.setColor(box->backgroundRole(), SkyBlue);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    return box;
}

// The top-left corner that centres a window of `size` in the primary screen's free
// area: Qt's own placement puts a frameless dialog 10 pixels left and 40 up of centre.
QPoint centredOnScreen(QSize size)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    return screen.topLeft()
        + QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
}

} // namespace

TFNowa::TFNowa(QWidget* parent)
    : QDialog(parent, Qt::Dialog)
{
    setObjectName("FNowa");
    setWindowTitle("Nowa gra");
    setFixedSize(350, 213);
    setModal(true);
    setFont(msSansSerif(11));

    std::tie(Image1, CoolForm1) = makeShapedBackground(this, ":/FNowa.jpg", ":/FNowa.rgn");

    Label1 = makeLabel(this, "Label1", "Rozmiar planszy:", {56, 16, 79, 13});
    Label2 = makeLabel(this, "Label2", "na", {104, 36, 12, 13});
    Label3 = makeLabel(this, "Label3", "kratek", {176, 36, 30, 13});
    Label4 = makeLabel(this, "Label4", "Imiona graczy:", {56, 72, 68, 13});

    sOK = makeFlatButton(this, "sOK", "Rozpocznij", {272, 16, 73, 22});
    sNo = makeFlatButton(this, "sNo", "Anuluj", {280, 48, 65, 22});
    // In the free background between the names and the slanted stripe, which starts at
    // x = 271 beside the first name: 3 pixels clear of the edits and 3 of the stripe.
    sRodzaj1 = makeFlatButton(this, "sRodzaj1", QString(), {196, 88, 72, 21});
    sRodzaj2 = makeFlatButton(this, "sRodzaj2", QString(), {196, 112, 72, 21});
    sRodzaj3 = makeFlatButton(this, "sRodzaj3", QString(), {196, 136, 72, 21});
    sRodzaj4 = makeFlatButton(this, "sRodzaj4", QString(), {196, 160, 72, 21});
    for (int gracz = 1; gracz <= 4; ++gracz) {
        setTag(findChild<FlatButton*>("sRodzaj" + QString::number(gracz)), gracz);
        pokazRodzaj(gracz);
    }
    sRodzaj3->setEnabled(false);
    sRodzaj4->setEnabled(false);

    // The fields, edits and boxes lie above all of the above, and their creation order
    // is their tab order.
    SpinEdit1 = makeSpinField(this, "SpinEdit1", "Szerokość planszy", {56, 32, 41, 22});
    SpinEdit2 = makeSpinField(this, "SpinEdit2", "Wysokość planszy", {128, 32, 41, 22});

    const auto* wholeCharacters = new WholeCharacters(this);
    Edit1 = makeEdit(this, "Edit1", 1, "Gracz 1", {72, 88, 121, 21}, wholeCharacters);
    Edit2 = makeEdit(this, "Edit2", 2, "Gracz 2", {72, 112, 121, 21}, wholeCharacters);
    Edit3 = makeEdit(this, "Edit3", 3, "Gracz 3", {72, 136, 121, 21}, wholeCharacters);
    Edit4 = makeEdit(this, "Edit4", 4, "Gracz 4", {72, 160, 121, 21}, wholeCharacters);
    Edit3->setEnabled(false);
    Edit4->setEnabled(false);

    CheckBox3 = makeCheckBox(this, "CheckBox3", 3, {56, 140, 13, 13});
    CheckBox4 = makeCheckBox(this, "CheckBox4", 4, {56, 164, 13, 13});

    // The labels name what they stand by, for a screen reader; none has a mnemonic, so
    // no key is bound by this.
    Label1->setBuddy(SpinEdit1);
    Label2->setBuddy(SpinEdit2);
    Label4->setBuddy(Edit1);

    // Owned by the dialog, and made after its controls so that it outlives them.
    auto* fusion = QStyleFactory::create("Fusion");
    fusion->setParent(this);
    giveOwnLook(this, fusion, font());

    // Connected only once every control holds its first value: Butt runs for the
    // user's changes, never for the dialog's creation.
    for (FlatButton* button : {sOK, sNo})
        connect(button, &FlatButton::clicked, this, [this, button] { sOKClick(button); });
    for (FlatButton* button : {sRodzaj1, sRodzaj2, sRodzaj3, sRodzaj4})
        connect(button, &FlatButton::clicked, this, [this, button] { sRodzajClick(button); });
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { Edit1Change(edit); });
    for (QCheckBox* box : {CheckBox3, CheckBox4})
        connect(box, &QCheckBox::toggled, this, [this, box] { CheckBox3Click(box); });

    // Half a second: GNOME and KWin answer within a few frames, and a dialog that is
    // shown anew where the request was honoured would jump to wherever the compositor
    // puts new windows.
    activationWait_.setSingleShot(true);
    activationWait_.setInterval(500);
    connect(&activationWait_, &QTimer::timeout, this, [this] {
        if (!isActiveWindow())
            showAgain();
    });

    if (parent)
        parent->installEventFilter(this);
}

void TFNowa::sOKClick(QObject* Sender)
{
    done(Sender == sOK ? mrOk : mrNo);
}

void TFNowa::CheckBox3Click(QCheckBox* Sender)
{
    // The box governs its player's name and, beside it, who plays that player.
    const QString tag = QString::number(Tag(Sender));
    findChild<QWidget*>("Edit" + tag)->setEnabled(Sender->isChecked());
    findChild<QWidget*>("sRodzaj" + tag)->setEnabled(Sender->isChecked());
    Butt();
}

void TFNowa::sRodzajClick(FlatButton* Sender)
{
    const int gracz = Tag(Sender);
    rodzaje_[gracz - 1] = nastepnyRodzaj(rodzaje_[gracz - 1]);
    pokazRodzaj(gracz);
}

void TFNowa::pokazRodzaj(int gracz)
{
    auto* button = findChild<FlatButton*>("sRodzaj" + QString::number(gracz));
    const TRodzaj rodzaj = rodzaje_[gracz - 1];
    button->setCaption(napisRodzaju(rodzaj));
    // The player's number, as the box's name has it: the name in the edit may change.
    button->setAccessibleName(QString("Gracz %1: %2").arg(gracz).arg(nazwaRodzaju(rodzaj)));
}

void TFNowa::Edit1Change(QObject*)
{
    Butt();
}

void TFNowa::Butt()
{
    // The edit's own state, set by its box, whatever the state of the dialog around it.
    const auto nameOrLeftOut = [this](const QLineEdit* edit) {
        return !edit->text().isEmpty() || !edit->isEnabledTo(this);
    };
    sOK->setEnabled(!Edit1->text().isEmpty() && !Edit2->text().isEmpty()
                    && nameOrLeftOut(Edit3) && nameOrLeftOut(Edit4));
}

QStringList TFNowa::Imiona() const
{
    QStringList imiona{Edit1->text(), Edit2->text()};
    if (CheckBox3->isChecked())
        imiona << Edit3->text();
    if (CheckBox4->isChecked())
        imiona << Edit4->text();
    return imiona;
}

std::vector<TRodzaj> TFNowa::Rodzaje() const
{
    std::vector<TRodzaj> rodzaje{rodzaje_[0], rodzaje_[1]};
    if (CheckBox3->isChecked())
        rodzaje.push_back(rodzaje_[2]);
    if (CheckBox4->isChecked())
        rodzaje.push_back(rodzaje_[3]);
    return rodzaje;
}

bool TFNowa::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the main window while the dialog is open moves the keyboard focus
    // there, and may raise the main window over the dialog it is blocked by. The dialog
    // asks for the activation back, once Qt has done with the main window's; on Wayland
    // Qt's request carries that press (xdg-activation). Where a compositor leaves the
    // dialog inactive all the same, the dialog is shown anew, on top and focused as any
    // new window.
    if (watched == parent() && event->type() == QEvent::WindowActivate && isVisible()) {
        QMetaObject::invokeMethod(this, &QWidget::activateWindow, Qt::QueuedConnection);
        if (QGuiApplication::platformName().startsWith("wayland"))
            activationWait_.start();
    }
    // Only while showAgain shows the dialog: see there.
    if (watched != parent() && event->type() == QEvent::FocusIn
        && static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason) {
        QFocusEvent activation(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(watched, &activation);
        return true;
    }
    return false;
}

int TFNowa::exec()
{
    // Hiding a dialog ends its modal loop; one that is only shown again has not been
    // answered yet.
    int result = 0;
    do {
        showingAgain_ = false;
        result = QDialog::exec();
    } while (showingAgain_);
    return result;
}

void TFNowa::showAgain()
{
    if (!isVisible())
        return;
    QWidget* focused = focusWidget();
    showingAgain_ = true;
    hide();
    // Showing a dialog hands its focus widget a focus with the Tab key's reason, on which
    // an edit or a size field selects its whole text: the next key would replace the
    // name. The eventFilter gives it as the window's activation instead.
    if (focused)
        focused->installEventFilter(this);
    show();
    if (focused)
        focused->removeEventFilter(this);
}

void TFNowa::showEvent(QShowEvent* event)
{
    // A dialog placed before QDialog::showEvent counts as placed, and Qt leaves it
    // where it is instead of centring it over its parent again.
    if (!event->spontaneous())
        move(lastPos_ ? *lastPos_ : centredOnScreen(size()));
    QDialog::showEvent(event);
}

void TFNowa::hideEvent(QHideEvent* event)
{
    // The real place, wherever the user has dragged the dialog to.
    if (!event->spontaneous())
        lastPos_ = pos();
    QDialog::hideEvent(event);
}

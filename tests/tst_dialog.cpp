// The new-game dialog: its controls as created, the rule that enables "Rozpocznij",
// the board size fields, the names, the results it closes with and where it opens.

#include "Pixels.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/ImageControl.h"
#include "ui/controls/Tag.h"
#include "pictures/RegionData.h"
#include "ui/windows/NewGameDialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

using DialogAction = std::function<void(TFNowa&)>;
using SpinAction = std::function<void(QSpinBox*)>;
// Declaring both std::function aliases as metatypes lets them serve as QTest data columns.
Q_DECLARE_METATYPE(DialogAction)
Q_DECLARE_METATYPE(SpinAction)

namespace {

// This is the background colour expected in the check boxes' palette.
const QColor skyBlue(166, 202, 240);

// Returns the QLineEdit that QSpinBox keeps inside itself, so that tests can read or drive the
// field's text directly.
QLineEdit* lineEditOf(QSpinBox* spin)
{
    return spin->findChild<QLineEdit*>();
}

// Types `text` as a keyboard does: one key per character, whatever its script.
void type(QWidget* widget, const QString& text)
{
    // A character outside the BMP takes two UTF-16 units, so the loop steps by two at a high
    // surrogate. For example, "Ala " followed by an emoji sends five key presses, and the last one
    // carries both units.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text[i].isHighSurrogate() ? 2 : 1;
        const QString character = text.mid(i, units);
        // The key code is 0, so only the event's text matters. sendEvent delivers the event at
        // once, without the event loop.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
        i += units;
    }
}

// Selects the whole text and deletes it, as a user would.
void erase(QLineEdit* edit)
{
    // Ctrl+A selects the whole text and Backspace then removes it, so the edit's own editing path
    // runs.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
}

void paste(QWidget* widget, const QString& text)
{
    // The text goes through the clipboard and Ctrl+V, so the edit's paste path applies its length
    // limit and validation.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

// What a control shows as its text or caption.
QString shownText(const QWidget* control)
{
    // Each known control type reports its own text; a FlatButton reports its caption. Any other
    // widget, such as Image1, yields an empty string.
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const FlatButton*>(control))
        return button->caption();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* spin = qobject_cast<const QSpinBox*>(control))
        return spin->text();
    if (const auto* box = qobject_cast<const QCheckBox*>(control))
        return box->text();
    return {};
}

// Builds the style option the way a spin box fills it, then asks the style where the requested
// arrow lies.
QPoint arrowCentre(QSpinBox* spin, QStyle::SubControl arrow)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = spin->buttonSymbols();
    option.frame = spin->hasFrame();
    // Both steps are marked enabled, so the arrow's rectangle is found the same way at 3 and at
    // 15.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin).center();
}

void wheel(QSpinBox* spin, int delta)
{
    // The wheel event is aimed at the spin box's centre.
    const QPointF centre = QRectF(spin->rect()).center();
    // A vertical angle delta of 120 is one standard notch of the wheel; a negative value turns it
    // downwards.
    QWheelEvent event(centre, spin->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(spin, &event);
}

// These helpers have the DialogAction signature, so data rows can name them directly.
void clickStart(TFNowa& dialog) { QTest::mouseClick(dialog.sOK, Qt::LeftButton); }
void clickCancel(TFNowa& dialog) { QTest::mouseClick(dialog.sNo, Qt::LeftButton); }
void pressEscape(TFNowa& dialog) { QTest::keyClick(dialog.Edit1, Qt::Key_Escape); }

// Shows the dialog modally without a nested loop, so that the test can drive it.
bool openShown(TFNowa& dialog)
{
    // Unlike exec(), open() returns at once, which lets the test drive the dialog and then close
    // it itself.
    dialog.open();
    return QTest::qWaitForWindowExposed(&dialog);
}

} // namespace

class TestDialog : public QObject {
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void creationOrder();
    void window();
    void settings();
    void tabOrder();
    void drawing();

    void enablingRule_data();
    void enablingRule();
    void enablingReadsTheEditsOwnState();

    void sizeSteps_data();
    void sizeSteps();
    void sizeRefusesEditing_data();
    void sizeRefusesEditing();

    void names_data();
    void names();
    void namesPackedWithoutGaps_data();
    void namesPackedWithoutGaps();

    void results_data();
    void results();
    void disabledStartDoesNotClose();
    void valuesKept_data();
    void valuesKept();

    void choicesLieInTheFreeBackground();
    void choiceSteps_data();
    void choiceSteps();
    void choiceEnabledWithItsBox();
    void kindsPackedAsTheNames_data();
    void kindsPackedAsTheNames();
    void choiceKept_data();
    void choiceKept();

    void firstShowingCentred_data();
    void firstShowingCentred();
    void placeRemembered_data();
    void placeRemembered();
    void activationHandedToDialog();
    void shownAgainGoesOn_data();
    void shownAgainGoesOn();
};

void TestDialog::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("family");

    // Labels, spin boxes, edits and check boxes use the sans face, while every FlatButton uses the
    // serif face.
    const QString sans = "MS Sans Serif", serif = "Book Antiqua";
    QTest::newRow("Image1") << "Image1" << QByteArray("ImageControl") << QRect(0, 0, 350, 213)
                            << "" << 0 << true << sans;
    QTest::newRow("Label1") << "Label1" << QByteArray("QLabel") << QRect(56, 16, 79, 13)
                            << "Rozmiar planszy:" << 0 << true << sans;
    QTest::newRow("Label2") << "Label2" << QByteArray("QLabel") << QRect(104, 36, 12, 13) << "na"
                            << 0 << true << sans;
    QTest::newRow("Label3") << "Label3" << QByteArray("QLabel") << QRect(176, 36, 30, 13)
                            << "kratek" << 0 << true << sans;
    QTest::newRow("Label4") << "Label4" << QByteArray("QLabel") << QRect(56, 72, 68, 13)
                            << "Imiona graczy:" << 0 << true << sans;
    QTest::newRow("sOK") << "sOK" << QByteArray("FlatButton") << QRect(272, 16, 73, 22)
                         << "Rozpocznij" << 0 << true << serif;
    QTest::newRow("sNo") << "sNo" << QByteArray("FlatButton") << QRect(280, 48, 65, 22) << "Anuluj"
                         << 0 << true << serif;
    // The four choice buttons, edits and check boxes carry their player number as the tag; every
    // other control carries 0. The controls for players 3 and 4 start disabled, while their check
    // boxes are enabled.
    QTest::newRow("sRodzaj1") << "sRodzaj1" << QByteArray("FlatButton") << QRect(196, 88, 72, 21)
                              << "człowiek" << 1 << true << serif;
    QTest::newRow("sRodzaj2") << "sRodzaj2" << QByteArray("FlatButton") << QRect(196, 112, 72, 21)
                              << "człowiek" << 2 << true << serif;
    QTest::newRow("sRodzaj3") << "sRodzaj3" << QByteArray("FlatButton") << QRect(196, 136, 72, 21)
                              << "człowiek" << 3 << false << serif;
    QTest::newRow("sRodzaj4") << "sRodzaj4" << QByteArray("FlatButton") << QRect(196, 160, 72, 21)
                              << "człowiek" << 4 << false << serif;
    QTest::newRow("SpinEdit1") << "SpinEdit1" << QByteArray("QSpinBox") << QRect(56, 32, 41, 22)
                               << "15" << 0 << true << sans;
    QTest::newRow("SpinEdit2") << "SpinEdit2" << QByteArray("QSpinBox") << QRect(128, 32, 41, 22)
                               << "15" << 0 << true << sans;
    QTest::newRow("Edit1") << "Edit1" << QByteArray("QLineEdit") << QRect(72, 88, 121, 21)
                           << "Gracz 1" << 1 << true << sans;
    QTest::newRow("Edit2") << "Edit2" << QByteArray("QLineEdit") << QRect(72, 112, 121, 21)
                           << "Gracz 2" << 2 << true << sans;
    QTest::newRow("Edit3") << "Edit3" << QByteArray("QLineEdit") << QRect(72, 136, 121, 21)
                           << "Gracz 3" << 3 << false << sans;
    QTest::newRow("Edit4") << "Edit4" << QByteArray("QLineEdit") << QRect(72, 160, 121, 21)
                           << "Gracz 4" << 4 << false << sans;
    QTest::newRow("CheckBox3") << "CheckBox3" << QByteArray("QCheckBox") << QRect(56, 140, 13, 13)
                               << "" << 3 << true << sans;
    QTest::newRow("CheckBox4") << "CheckBox4" << QByteArray("QCheckBox") << QRect(56, 164, 13, 13)
                               << "" << 4 << true << sans;
}

void TestDialog::controls()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, tag);
    QFETCH(bool, enabled);
    QFETCH(QString, family);

    TFNowa dialog;
    // Only the dialog's own children are searched, so widgets nested inside the spin boxes cannot
    // match a name.
    const auto* control = dialog.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(control);
    QVERIFY(control->inherits(kind));
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // A label may grow to the right to show its whole text in the stand-in face.
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->height(), geometry.height());
        QVERIFY(control->width() >= geometry.width());
        QVERIFY(label->sizeHint().width() <= control->width());
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    QCOMPARE(shownText(control), text);
    // Each control's tag must equal the row's tag column.
    QCOMPARE(Tag(control), tag);
    QCOMPARE(control->isEnabled(), enabled);
    QCOMPARE(control->font().families().value(0), family);
    // Every control uses an 11-pixel font, whatever its family.
    QCOMPARE(control->font().pixelSize(), 11);
}

void TestDialog::creationOrder()
{
    // Qt stacks siblings in creation order: the background lowest, then the labels and
    // buttons, and the fields, edits and boxes above them all.
    TFNowa dialog;
    QStringList order;
    for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        order << child->objectName();
    // CoolForm1 sits just above Image1, as the shaped-window test also requires.
    const QStringList expected{"Image1", "CoolForm1", "Label1", "Label2", "Label3", "Label4",
                               "sOK", "sNo", "sRodzaj1", "sRodzaj2", "sRodzaj3", "sRodzaj4",
                               "SpinEdit1", "SpinEdit2",
                               "Edit1", "Edit2", "Edit3", "Edit4", "CheckBox3", "CheckBox4"};
    QCOMPARE(order, expected);
}

void TestDialog::window()
{
    TFNowa dialog;
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    // The minimum and maximum sizes are equal, so the dialog cannot be resized from 350 by 213.
    QCOMPARE(dialog.minimumSize(), QSize(350, 213));
    QCOMPARE(dialog.maximumSize(), QSize(350, 213));
    QCOMPARE(dialog.windowTitle(), QString("Nowa gra"));
    QVERIFY(dialog.isModal());
    // A newly built dialog stays hidden until it is opened.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.font().pixelSize(), 11);
}

void TestDialog::settings()
{
    TFNowa dialog;
    for (QSpinBox* spin : {dialog.SpinEdit1, dialog.SpinEdit2}) {
        QCOMPARE(spin->minimum(), 3);
        QCOMPARE(spin->maximum(), 15);
        QCOMPARE(spin->value(), 15);
        QCOMPARE(spin->singleStep(), 1);
        QVERIFY(!spin->wrapping());
        // The spin box itself accepts Up, Down and its arrows, but its inner edit is read-only, so
        // no text can be typed into it.
        QVERIFY(!spin->isReadOnly());
        QVERIFY(lineEditOf(spin)->isReadOnly());
        // A length of two characters is enough for any value from 3 to 15.
        QCOMPARE(lineEditOf(spin)->maxLength(), 2);
    }
    for (QLineEdit* edit : {dialog.Edit1, dialog.Edit2, dialog.Edit3, dialog.Edit4})
        QCOMPARE(edit->maxLength(), 32);
    for (QCheckBox* box : {dialog.CheckBox3, dialog.CheckBox4}) {
        QVERIFY(!box->isChecked());
        // Each check box fills its own background with sky blue.
        QVERIFY(box->autoFillBackground());
        QCOMPARE(box->palette().color(box->backgroundRole()), skyBlue);
    }
    QVERIFY(dialog.sOK->isEnabled());
    QVERIFY(dialog.sNo->isEnabled());
}

void TestDialog::tabOrder()
{
    TFNowa dialog;
    const QList<QWidget*> expected{dialog.SpinEdit1, dialog.SpinEdit2, dialog.Edit1, dialog.Edit2,
                                   dialog.Edit3,     dialog.Edit4,     dialog.CheckBox3,
                                   dialog.CheckBox4};
    QList<QWidget*> chain;
    QWidget* widget = &dialog;
    // The loop walks the whole focus chain from the dialog back round to it. It keeps only the
    // expected widgets, each once, in the order met, so inner widgets such as a spin box's edit
    // are skipped.
    do {
        if (expected.contains(widget) && !chain.contains(widget))
            chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget != &dialog);
    QCOMPARE(chain, expected);
    const QList<QWidget*> neverFocused{dialog.Image1, dialog.Label1, dialog.Label2, dialog.Label3,
                                       dialog.Label4, dialog.sOK,    dialog.sNo,
                                       dialog.sRodzaj1, dialog.sRodzaj2, dialog.sRodzaj3,
                                       dialog.sRodzaj4};
    // Buttons, labels and the picture never take focus, so clicking them leaves the focused field
    // as it was.
    for (const QWidget* control : neverFocused)
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
}

void TestDialog::drawing()
{
    // Over a red background: the labels let it show around their text; the check
    // boxes cover their whole place, their box drawn whole, edges included.
    TFNowa dialog;
    // The background is replaced with solid red, so any red pixel in the screenshot comes from the
    // background.
    QImage red(350, 213, QImage::Format_RGB32);
    red.fill(Qt::red);
    dialog.Image1->setPicture(red);
    QVERIFY(openShown(dialog));
    const QImage shot = dialog.grab().toImage();

    const QRect label2 = dialog.Label2->geometry();
    // The bottom-right pixel of Label2 is red, which shows the label leaves its background
    // unpainted.
    QCOMPARE(shot.pixelColor(label2.bottomRight()), QColor(Qt::red));
    const int redInLabel = pixels::countOf(shot, label2, Qt::red);
    int redInBoxes = 0;
    // Some red but not all: the label's text covers part of its rectangle.
    QVERIFY(redInLabel > 0 && redInLabel < label2.width() * label2.height());

    for (QCheckBox* box : {dialog.CheckBox3, dialog.CheckBox4}) {
        const QRect place = box->geometry();
        redInBoxes += pixels::countOf(shot, place, Qt::red);
        // The corner and the centre of the box differ, so the box is actually drawn over its
        // place.
        QVERIFY(shot.pixelColor(place.bottomRight()) != shot.pixelColor(place.center()));
    }
    // Not one red pixel may show anywhere inside either check box.
    QCOMPARE(redInBoxes, 0);
    dialog.reject();
}

void TestDialog::enablingRule_data()
{
    // Steps: "EditN=" erases EditN, "EditN+text" types text into it, "CheckBoxN"
    // clicks the box.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("edit3Enabled");
    QTest::addColumn<bool>("edit4Enabled");
    QTest::addColumn<bool>("startEnabled");

    // Ticking CheckBox3 enables Edit3; erasing it and unticking the box leaves Edit3 empty but
    // disabled.
    const QStringList edit3Emptied{"CheckBox3", "Edit3=", "CheckBox3"};

    // The rows require sOK to be enabled exactly when every enabled name edit holds some text. A
    // disabled empty edit does not count, and three spaces do count as a name.
    QTest::newRow("Edit1 erased") << QStringList{"Edit1="} << false << false << false;
    QTest::newRow("Edit1 erased, one character typed")
        << QStringList{"Edit1=", "Edit1+x"} << false << false << true;
    QTest::newRow("Edit2 erased") << QStringList{"Edit2="} << false << false << false;
    QTest::newRow("Edit2 erased, one character typed")
        << QStringList{"Edit2=", "Edit2+x"} << false << false << true;
    QTest::newRow("Edit1 of three spaces")
        << QStringList{"Edit1=", "Edit1+   "} << false << false << true;
    QTest::newRow("CheckBox3 ticked, Edit3 holds a name")
        << QStringList{"CheckBox3"} << true << false << true;
    QTest::newRow("CheckBox3 ticked, Edit3 erased")
        << QStringList{"CheckBox3", "Edit3="} << true << false << false;
    QTest::newRow("CheckBox3 cleared, Edit3 empty") << edit3Emptied << false << false << true;
    QTest::newRow("CheckBox3 ticked with Edit3 empty")
        << edit3Emptied + QStringList{"CheckBox3"} << true << false << false;
    QTest::newRow("CheckBox3 ticked with Edit3 empty, a name typed")
        << edit3Emptied + QStringList{"CheckBox3", "Edit3+x"} << true << false << true;
    QTest::newRow("CheckBox3 cleared, Edit3 empty, Edit1 erased")
        << edit3Emptied + QStringList{"Edit1="} << false << false << false;
    QTest::newRow("CheckBox4 alone, Edit3 empty")
        << edit3Emptied + QStringList{"CheckBox4"} << false << true << true;
    QTest::newRow("CheckBox4 alone, Edit4 erased")
        << QStringList{"CheckBox4", "Edit4="} << false << true << false;
    QTest::newRow("CheckBox4 alone, Edit1 erased")
        << QStringList{"CheckBox4", "Edit1="} << false << true << false;
    QTest::newRow("CheckBox4 alone, Edit2 erased")
        << QStringList{"CheckBox4", "Edit2="} << false << true << false;
    QTest::newRow("both boxes ticked") << QStringList{"CheckBox3", "CheckBox4"} << true << true
                                       << true;
    QTest::newRow("both boxes ticked, Edit3 erased")
        << QStringList{"CheckBox3", "CheckBox4", "Edit3="} << true << true << false;
    QTest::newRow("both boxes ticked, Edit4 erased")
        << QStringList{"CheckBox3", "CheckBox4", "Edit4="} << true << true << false;
}

void TestDialog::enablingRule()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, edit3Enabled);
    QFETCH(bool, edit4Enabled);
    QFETCH(bool, startEnabled);

    TFNowa dialog;
    QVERIFY(openShown(dialog));
    for (const QString& step : steps) {
        if (step.startsWith("CheckBox")) {
            // A step that names a check box clicks it with the mouse, which toggles it.
            QTest::mouseClick(dialog.findChild<QCheckBox*>(step), Qt::LeftButton);
            continue;
        }
        // The first five characters name the edit: "Edit1+x" gives Edit1. The sixth character
        // chooses the action, '=' to erase and '+' to type whatever follows it.
        auto* edit = dialog.findChild<QLineEdit*>(step.left(5));
        // A step may only act on an enabled edit, so a mistaken row fails here instead of typing
        // into a disabled field.
        QVERIFY2(edit && edit->isEnabled(), qPrintable(step));
        if (step[5] == '=')
            erase(edit);
        else
            type(edit, step.mid(6));
    }
    QCOMPARE(dialog.Edit3->isEnabled(), edit3Enabled);
    QCOMPARE(dialog.Edit4->isEnabled(), edit4Enabled);
    QCOMPARE(dialog.sOK->isEnabled(), startEnabled);
    // sNo stays enabled whatever the names hold.
    QVERIFY(dialog.sNo->isEnabled());
    dialog.reject();
}

void TestDialog::enablingReadsTheEditsOwnState()
{
    TFNowa dialog;
    // Enabled without its box: the edit counts, the box does not.
    dialog.Edit3->setEnabled(true);
    dialog.Edit3->clear();
    QVERIFY(!dialog.sOK->isEnabled());
    // A disabled dialog disables the edit along with it, yet the edit's own state holds.
    dialog.setEnabled(false);
    // While the whole dialog is disabled, Butt() still disables sOK itself. isEnabledTo(&dialog)
    // ignores the dialog's own state and reads only sOK's flag.
    dialog.Butt();
    QVERIFY(!dialog.sOK->isEnabledTo(&dialog));
    dialog.setEnabled(true);
    dialog.Edit3->setEnabled(false);
    dialog.Butt();
    // Once Edit3 is disabled, its empty text no longer counts, so sOK is enabled again.
    QVERIFY(dialog.sOK->isEnabled());
}

void TestDialog::sizeSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<SpinAction>("action");
    QTest::addColumn<int>("expected");

    // The fields run from 3 to 15 without wrapping, so each action either moves by one or stays at
    // a limit.
    const SpinAction upKey = [](QSpinBox* spin) { QTest::keyClick(spin, Qt::Key_Up); };
    const SpinAction downKey = [](QSpinBox* spin) { QTest::keyClick(spin, Qt::Key_Down); };
    const SpinAction upArrow = [](QSpinBox* spin) {
        QTest::mouseClick(spin, Qt::LeftButton, {}, arrowCentre(spin, QStyle::SC_SpinBoxUp));
    };
    const SpinAction downArrow = [](QSpinBox* spin) {
        QTest::mouseClick(spin, Qt::LeftButton, {}, arrowCentre(spin, QStyle::SC_SpinBoxDown));
    };

    QTest::newRow("Up at 15 stays 15") << 15 << upKey << 15;
    QTest::newRow("Down at 3 stays 3") << 3 << downKey << 3;
    QTest::newRow("Up steps 1") << 7 << upKey << 8;
    QTest::newRow("Down steps 1") << 7 << downKey << 6;
    QTest::newRow("up arrow at 15 stays 15") << 15 << upArrow << 15;
    QTest::newRow("down arrow at 3 stays 3") << 3 << downArrow << 3;
    QTest::newRow("up arrow steps 1") << 7 << upArrow << 8;
    QTest::newRow("down arrow steps 1") << 7 << downArrow << 6;
    // 13 goes to 14, then 15, and the last two presses leave it at 15.
    QTest::newRow("Up four times from 13 stops at 15")
        << 13 << SpinAction([](QSpinBox* spin) {
               for (int i = 0; i < 4; ++i)
                   QTest::keyClick(spin, Qt::Key_Up);
           })
        << 15;
    QTest::newRow("Ctrl+Up steps 1")
        << 7
        << SpinAction([](QSpinBox* spin) { QTest::keyClick(spin, Qt::Key_Up, Qt::ControlModifier); })
        << 8;
    QTest::newRow("Ctrl+down arrow steps 1")
        << 7 << SpinAction([](QSpinBox* spin) {
               QTest::mouseClick(spin, Qt::LeftButton, Qt::ControlModifier,
                                 arrowCentre(spin, QStyle::SC_SpinBoxDown));
           })
        << 6;
    // Page Up and Page Down, like the wheel, must leave the value unchanged.
    QTest::newRow("Page Up does not step")
        << 7 << SpinAction([](QSpinBox* spin) { QTest::keyClick(spin, Qt::Key_PageUp); }) << 7;
    QTest::newRow("Page Down does not step")
        << 7 << SpinAction([](QSpinBox* spin) { QTest::keyClick(spin, Qt::Key_PageDown); }) << 7;
    QTest::newRow("wheel up does not step")
        << 7 << SpinAction([](QSpinBox* spin) { wheel(spin, 120); }) << 7;
    QTest::newRow("wheel down does not step")
        << 7 << SpinAction([](QSpinBox* spin) { wheel(spin, -120); }) << 7;
}

void TestDialog::sizeSteps()
{
    QFETCH(int, start);
    QFETCH(SpinAction, action);
    QFETCH(int, expected);

    TFNowa dialog;
    QVERIFY(openShown(dialog));
    // Both size fields must behave the same way.
    for (QSpinBox* spin : {dialog.SpinEdit1, dialog.SpinEdit2}) {
        spin->setValue(start);
        action(spin);
        QCOMPARE(spin->value(), expected);
        // The shown text must follow the value as well.
        QCOMPARE(spin->text(), QString::number(expected));
    }
    dialog.reject();
}

void TestDialog::sizeRefusesEditing_data()
{
    QTest::addColumn<SpinAction>("action");

    // Each row tries one way to change the text, by keys or by calling the inner edit directly.
    QTest::newRow("letters typed")
        << SpinAction([](QSpinBox* spin) { QTest::keyClicks(spin, "ab"); });
    QTest::newRow("digits typed")
        << SpinAction([](QSpinBox* spin) { QTest::keyClicks(spin, "7"); });
    QTest::newRow("Backspace")
        << SpinAction([](QSpinBox* spin) { QTest::keyClick(spin, Qt::Key_Backspace); });
    QTest::newRow("Delete")
        << SpinAction([](QSpinBox* spin) { QTest::keyClick(spin, Qt::Key_Delete); });
    QTest::newRow("Ctrl+V") << SpinAction([](QSpinBox* spin) { paste(spin, "7"); });
    QTest::newRow("Ctrl+X")
        << SpinAction(
               [](QSpinBox* spin) { QTest::keyClick(spin, Qt::Key_X, Qt::ControlModifier); });
    QTest::newRow("paste()") << SpinAction([](QSpinBox* spin) {
        QGuiApplication::clipboard()->setText("7");
        lineEditOf(spin)->paste();
    });
    QTest::newRow("cut()") << SpinAction([](QSpinBox* spin) { lineEditOf(spin)->cut(); });
    QTest::newRow("del()") << SpinAction([](QSpinBox* spin) { lineEditOf(spin)->del(); });
    QTest::newRow("insert()") << SpinAction([](QSpinBox* spin) { lineEditOf(spin)->insert("7"); });
}

void TestDialog::sizeRefusesEditing()
{
    QFETCH(SpinAction, action);

    TFNowa dialog;
    QVERIFY(openShown(dialog));
    for (QSpinBox* spin : {dialog.SpinEdit1, dialog.SpinEdit2}) {
        // 12 is chosen because typing "7", deleting or cutting would each visibly change "12".
        spin->setValue(12);
        // With the whole text selected, any edit that got through would show.
        lineEditOf(spin)->selectAll();
        action(spin);
        QCOMPARE(spin->text(), QString("12"));
        QCOMPARE(spin->value(), 12);
        // Nothing went astray: the field still steps.
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(spin->text(), QString("13"));
        QCOMPARE(spin->value(), 13);
    }
    dialog.reject();
}

void TestDialog::names_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");

    // a30 and a31 are 30 and 31 letters, just short of the 32-character limit.
    const QString a31(31, 'a'), a30(30, 'a');
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units

    QTest::newRow("three spaces") << "   " << "" << "   ";
    QTest::newRow("printf directives") << "%s %d%%" << "" << "%s %d%%";
    QTest::newRow("Hebrew, right to left") << QString::fromUtf8("שלום") << ""
                                          << QString::fromUtf8("שלום");
    QTest::newRow("Arabic, right to left") << QString::fromUtf8("مرحبا بك") << ""
                                          << QString::fromUtf8("مرحبا بك");
    QTest::newRow("Polish letters") << QString::fromUtf8("Zażółć Gęślą") << ""
                                    << QString::fromUtf8("Zażółć Gęślą");
    QTest::newRow("emoji") << "Ala " + smile << "" << "Ala " + smile;
    QTest::newRow("32 characters typed") << QString(32, 'x') << "" << QString(32, 'x');
    QTest::newRow("33rd character typed is refused") << QString(33, 'x') << "" << QString(32, 'x');
    QTest::newRow("40 characters pasted are cut to 32")
        << "" << QString(40, 'y') << QString(32, 'y');
    // After 30 typed letters only two more fit, so pasting "bcd" adds just "bc".
    QTest::newRow("paste after 30 typed is cut at 32") << a30 << "bcd" << a30 + "bc";
    // 30 letters plus the two UTF-16 units of the emoji make exactly 32, which fits.
    QTest::newRow("emoji ending at the limit") << a30 + smile << "" << a30 + smile;
    // 31 letters plus two units would make 33. The emoji is refused whole, so no lone surrogate is
    // left.
    QTest::newRow("emoji across the limit typed is refused whole") << a31 + smile << "" << a31;
    QTest::newRow("emoji across the limit pasted is refused whole") << "" << a31 + smile << a31;
}

void TestDialog::names()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);

    TFNowa dialog;
    QVERIFY(openShown(dialog));
    // Edit1's starting text "Gracz 1" is erased first, so the result holds only what the row typed
    // and pasted.
    erase(dialog.Edit1);
    type(dialog.Edit1, typed);
    if (!pasted.isEmpty())
        paste(dialog.Edit1, pasted);
    QCOMPARE(dialog.Edit1->text(), expected);
    // Any kept name, spaces included, leaves sOK enabled.
    QVERIFY(dialog.sOK->isEnabled());
    dialog.reject();
}

void TestDialog::namesPackedWithoutGaps_data()
{
    QTest::addColumn<bool>("third");
    QTest::addColumn<bool>("fourth");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("two players") << false << false << QStringList{"A", "B"};
    QTest::newRow("third box") << true << false << QStringList{"A", "B", "C"};
    QTest::newRow("fourth box alone: its name is player 3's") << false << true
                                                               << QStringList{"A", "B", "D"};
    QTest::newRow("both boxes") << true << true << QStringList{"A", "B", "C", "D"};
}

void TestDialog::namesPackedWithoutGaps()
{
    QFETCH(bool, third);
    QFETCH(bool, fourth);
    QFETCH(QStringList, expected);

    TFNowa dialog;
    const QStringList typed{"A", "B", "C", "D"};
    const QList<QLineEdit*> edits{dialog.Edit1, dialog.Edit2, dialog.Edit3, dialog.Edit4};
    // The texts are set directly, and the dialog is never shown for this test.
    for (int i = 0; i < 4; ++i)
        edits[i]->setText(typed[i]);
    dialog.CheckBox3->setChecked(third);
    dialog.CheckBox4->setChecked(fourth);
    // Imiona always lists the first two names, then adds the names of players whose boxes are
    // ticked, in order and without gaps.
    QCOMPARE(dialog.Imiona(), expected);
}

void TestDialog::results_data()
{
    QTest::addColumn<DialogAction>("action");
    QTest::addColumn<int>("expected");

    // Rozpocznij ends with mrOk and Anuluj with mrNo. Escape and a close from the window system
    // end with QDialog::Rejected.
    QTest::newRow("Rozpocznij") << DialogAction(clickStart) << mrOk;
    QTest::newRow("Anuluj") << DialogAction(clickCancel) << mrNo;
    QTest::newRow("Escape in a name") << DialogAction(pressEscape) << int(QDialog::Rejected);
    QTest::newRow("Escape in a board size")
        << DialogAction([](TFNowa& dialog) { QTest::keyClick(dialog.SpinEdit1, Qt::Key_Escape); })
        << int(QDialog::Rejected);
    QTest::newRow("closed by the window system")
        << DialogAction([](TFNowa& dialog) { dialog.windowHandle()->close(); })
        << int(QDialog::Rejected);
}

void TestDialog::results()
{
    QFETCH(DialogAction, action);
    QFETCH(int, expected);

    TFNowa dialog;
    // exec() blocks, so the action is queued to run inside exec's own event loop once it has
    // started.
    QTimer::singleShot(0, &dialog, [&] { action(dialog); });
    const int result = dialog.exec();
    QCOMPARE(result, expected);
    // The dialog is hidden once exec() returns.
    QVERIFY(!dialog.isVisible());
}

void TestDialog::disabledStartDoesNotClose()
{
    TFNowa dialog;
    QSignalSpy finished(&dialog, &QDialog::finished);
    QVERIFY(openShown(dialog));
    // Erasing Edit2 disables sOK, so the click on it that follows does nothing.
    erase(dialog.Edit2);
    clickStart(dialog);
    QVERIFY(dialog.isVisible());
    QCOMPARE(finished.count(), 0);
    clickCancel(dialog);
    QCOMPARE(finished.count(), 1);
    // The first argument of the finished signal is the result code.
    QCOMPARE(finished.at(0).at(0).toInt(), mrNo);
}

void TestDialog::valuesKept_data()
{
    QTest::addColumn<DialogAction>("close");
    QTest::addColumn<int>("expected");

    QTest::newRow("Rozpocznij") << DialogAction(clickStart) << mrOk;
    QTest::newRow("Anuluj") << DialogAction(clickCancel) << mrNo;
    QTest::newRow("Escape") << DialogAction(pressEscape) << int(QDialog::Rejected);
}

void TestDialog::valuesKept()
{
    QFETCH(DialogAction, close);
    QFETCH(int, expected);

    TFNowa dialog;
    QVERIFY(openShown(dialog));
    // Two steps down from 15 leave SpinEdit1 at 13, and eleven steps down leave SpinEdit2 at 4,
    // the values checked after reopening.
    QTest::keyClick(dialog.SpinEdit1, Qt::Key_Down);
    QTest::keyClick(dialog.SpinEdit1, Qt::Key_Down);
    for (int i = 0; i < 11; ++i)
        QTest::keyClick(dialog.SpinEdit2, Qt::Key_Down);
    erase(dialog.Edit1);
    type(dialog.Edit1, "Ala");
    erase(dialog.Edit2);
    type(dialog.Edit2, "Ola");
    // Player 3 taken in, renamed and left out again; player 4 taken in.
    QTest::mouseClick(dialog.CheckBox3, Qt::LeftButton);
    erase(dialog.Edit3);
    type(dialog.Edit3, "Ela");
    QTest::mouseClick(dialog.CheckBox3, Qt::LeftButton);
    QTest::mouseClick(dialog.CheckBox4, Qt::LeftButton);
    erase(dialog.Edit4);
    type(dialog.Edit4, "Iza");

    QSignalSpy finished(&dialog, &QDialog::finished);
    close(dialog);
    // finished is emitted exactly once, whichever way the dialog closes.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(dialog.result(), expected);
    QVERIFY(!dialog.isVisible());

    // After it opens again, every value is as the player left it, whatever closed the dialog.
    QVERIFY(openShown(dialog));
    QCOMPARE(dialog.SpinEdit1->value(), 13);
    QCOMPARE(dialog.SpinEdit2->value(), 4);
    QCOMPARE(dialog.Edit1->text(), QString("Ala"));
    QCOMPARE(dialog.Edit2->text(), QString("Ola"));
    QCOMPARE(dialog.Edit3->text(), QString("Ela"));
    QCOMPARE(dialog.Edit4->text(), QString("Iza"));
    QVERIFY(!dialog.CheckBox3->isChecked());
    QVERIFY(dialog.CheckBox4->isChecked());
    // Edit3 keeps "Ela" but is disabled again, since its box is unticked.
    QVERIFY(!dialog.Edit3->isEnabled());
    QVERIFY(dialog.Edit4->isEnabled());
    QVERIFY(dialog.sOK->isEnabled());
    dialog.reject();
}

void TestDialog::choicesLieInTheFreeBackground()
{
    // Inside the left panel of the outline with a few pixels to spare, clear of the
    // name edits, and no pixel on the painted stripe beside the panel's slanted end.
    TFNowa dialog;
    QFile file(":/FNowa.rgn");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The dialog's outline is read from the same resource the dialog uses for its shape.
    const QRegion outline = parseRegionData(file.readAll()).region;
    const QImage background(":/FNowa.jpg");
    const QList<QLineEdit*> edits{dialog.Edit1, dialog.Edit2, dialog.Edit3, dialog.Edit4};
    const QList<FlatButton*> choices{dialog.sRodzaj1, dialog.sRodzaj2, dialog.sRodzaj3,
                                     dialog.sRodzaj4};
    for (int i = 0; i < 4; ++i) {
        const QRect place = choices[i]->geometry();
        // The button's rectangle is grown by 3 pixels on every side; nothing of it may lie outside
        // the outline.
        QVERIFY2((QRegion(place.adjusted(-3, -3, 3, 3)) - outline).isEmpty(),
                 qPrintable(choices[i]->objectName()));
        QCOMPARE(place.top(), edits[i]->geometry().top());
        QCOMPARE(place.height(), edits[i]->geometry().height());
        // Each choice button shares its edit's row and starts at least 3 pixels right of the edit.
        QVERIFY(place.left() >= edits[i]->geometry().right() + 3);
        // Every pixel under the button and 3 pixels to its right must have a smallest channel of
        // 235 or less. A near-white pixel such as (250, 250, 250) fails.
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right() + 3; ++x)
                QVERIFY2(std::min({qRed(background.pixel(x, y)), qGreen(background.pixel(x, y)),
                                   qBlue(background.pixel(x, y))}) <= 235,
                         qPrintable(QString("stripe at (%1, %2)").arg(x).arg(y)));
    }
}

void TestDialog::choiceSteps_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<int>("kind");
    // Each click moves to the next of four kinds and comes round again, so six clicks end where
    // two do.
    QTest::newRow("none") << 0 << "człowiek" << "Gracz 2: człowiek" << int(TRodzaj::Czlowiek);
    QTest::newRow("one") << 1 << "komp. łatwy" << "Gracz 2: komputer, łatwy" << int(TRodzaj::Latwy);
    QTest::newRow("two") << 2 << "komp. średni" << "Gracz 2: komputer, średni"
                         << int(TRodzaj::Sredni);
    QTest::newRow("three") << 3 << "komp. trudny" << "Gracz 2: komputer, trudny"
                           << int(TRodzaj::Trudny);
    QTest::newRow("four: round again") << 4 << "człowiek" << "Gracz 2: człowiek"
                                       << int(TRodzaj::Czlowiek);
    QTest::newRow("six") << 6 << "komp. średni" << "Gracz 2: komputer, średni"
                         << int(TRodzaj::Sredni);
}

void TestDialog::choiceSteps()
{
    QFETCH(int, clicks);
    QFETCH(QString, caption);
    QFETCH(QString, accessibleName);
    QFETCH(int, kind);

    TFNowa dialog;
    QVERIFY(openShown(dialog));
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(dialog.sRodzaj2, Qt::LeftButton);
    QCOMPARE(dialog.sRodzaj2->caption(), caption);
    QCOMPARE(dialog.sRodzaj2->accessibleName(), accessibleName);
    // With no boxes ticked, Rodzaje holds two entries, and player 1 keeps its first kind.
    QCOMPARE(dialog.Rodzaje(), (std::vector<TRodzaj>{TRodzaj::Czlowiek, TRodzaj(kind)}));
    // Its neighbours keep theirs; the caption fits its place whole.
    QCOMPARE(dialog.sRodzaj1->caption(), QString("człowiek"));
    QCOMPARE(dialog.sRodzaj3->caption(), QString("człowiek"));
    // The caption must fit with 4 pixels to spare.
    QVERIFY(dialog.sRodzaj2->fontMetrics().horizontalAdvance(caption) <= dialog.sRodzaj2->width() - 4);
    QVERIFY(dialog.isVisible());
    dialog.reject();
}

void TestDialog::choiceEnabledWithItsBox()
{
    TFNowa dialog;
    QVERIFY(openShown(dialog));
    // A disabled choice does not step.
    QTest::mouseClick(dialog.sRodzaj3, Qt::LeftButton);
    QCOMPARE(dialog.sRodzaj3->caption(), QString("człowiek"));
    // Ticking CheckBox3 enables only its own choice, not player 4's.
    QTest::mouseClick(dialog.CheckBox3, Qt::LeftButton);
    QVERIFY(dialog.sRodzaj3->isEnabled());
    QVERIFY(!dialog.sRodzaj4->isEnabled());
    QTest::mouseClick(dialog.sRodzaj3, Qt::LeftButton);
    QCOMPARE(dialog.sRodzaj3->caption(), QString("komp. łatwy"));
    // Ticking CheckBox4 and then unticking CheckBox3 leaves sRodzaj4 enabled and sRodzaj3
    // disabled.
    QTest::mouseClick(dialog.CheckBox4, Qt::LeftButton);
    QVERIFY(dialog.sRodzaj4->isEnabled());
    QTest::mouseClick(dialog.CheckBox3, Qt::LeftButton);
    QVERIFY(!dialog.sRodzaj3->isEnabled());
    // Left out, it keeps its choice, as the edit keeps its name.
    QCOMPARE(dialog.sRodzaj3->caption(), QString("komp. łatwy"));
    QVERIFY(dialog.sRodzaj1->isEnabled() && dialog.sRodzaj2->isEnabled());
    dialog.reject();
}

void TestDialog::kindsPackedAsTheNames_data()
{
    QTest::addColumn<bool>("third");
    QTest::addColumn<bool>("fourth");
    QTest::addColumn<std::vector<TRodzaj>>("expected");
    using R = TRodzaj;
    QTest::newRow("two players") << false << false << std::vector<R>{R::Latwy, R::Sredni};
    QTest::newRow("third box") << true << false << std::vector<R>{R::Latwy, R::Sredni, R::Trudny};
    QTest::newRow("fourth box alone: its kind is player 3's")
        << false << true << std::vector<R>{R::Latwy, R::Sredni, R::Czlowiek};
    QTest::newRow("both boxes") << true << true
                                << std::vector<R>{R::Latwy, R::Sredni, R::Trudny, R::Czlowiek};
}

void TestDialog::kindsPackedAsTheNames()
{
    QFETCH(bool, third);
    QFETCH(bool, fourth);
    QFETCH(std::vector<TRodzaj>, expected);

    TFNowa dialog;
    // Both boxes are ticked while the choices are stepped. sRodzajClick is called directly, so no
    // mouse events are involved.
    dialog.CheckBox3->setChecked(true);
    dialog.CheckBox4->setChecked(true);
    // Player k's choice stepped k times: łatwy, średni, trudny, człowiek.
    const QList<FlatButton*> choices{dialog.sRodzaj1, dialog.sRodzaj2, dialog.sRodzaj3,
                                     dialog.sRodzaj4};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= k; ++i)
            dialog.sRodzajClick(choices[k]);
    // The boxes are then set for the row; an unticked player's kind drops out, and a later one
    // moves up to fill the gap.
    dialog.CheckBox3->setChecked(third);
    dialog.CheckBox4->setChecked(fourth);
    QCOMPARE(dialog.Rodzaje(), expected);
    // The lists of kinds and names always have the same length.
    QCOMPARE(qsizetype(dialog.Rodzaje().size()), dialog.Imiona().size());
}

void TestDialog::choiceKept_data()
{
    // This reuses the three ways of closing and their results from valuesKept.
    valuesKept_data();
}

void TestDialog::choiceKept()
{
    QFETCH(DialogAction, close);
    QFETCH(int, expected);

    TFNowa dialog;
    QVERIFY(openShown(dialog));
    // Two clicks set player 2 to średni; ticking CheckBox4 enables sRodzaj4, and one click on it
    // gives łatwy.
    QTest::mouseClick(dialog.sRodzaj2, Qt::LeftButton);
    QTest::mouseClick(dialog.sRodzaj2, Qt::LeftButton);
    QTest::mouseClick(dialog.CheckBox4, Qt::LeftButton);
    QTest::mouseClick(dialog.sRodzaj4, Qt::LeftButton);
    close(dialog);
    QCOMPARE(dialog.result(), expected);

    QVERIFY(openShown(dialog));
    QCOMPARE(dialog.sRodzaj1->caption(), QString("człowiek"));
    QCOMPARE(dialog.sRodzaj2->caption(), QString("komp. średni"));
    QCOMPARE(dialog.sRodzaj4->caption(), QString("komp. łatwy"));
    QVERIFY(dialog.sRodzaj4->isEnabled());
    QVERIFY(!dialog.sRodzaj3->isEnabled());
    // Three kinds are listed: players 1 and 2, then player 4 packed into third place.
    QCOMPARE(dialog.Rodzaje(),
             (std::vector<TRodzaj>{TRodzaj::Czlowiek, TRodzaj::Sredni, TRodzaj::Latwy}));
    dialog.reject();
}

void TestDialog::firstShowingCentred_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::newRow("no parent") << false;
    // Qt would centre a dialog over its parent; this one goes to the screen's centre.
    QTest::newRow("parent in a corner") << true;
}

void TestDialog::firstShowingCentred()
{
    QFETCH(bool, withParent);

    // The parent window is always built, but it is shown only in the row that uses it.
    QWidget parent;
    parent.setGeometry(20, 30, 200, 100);
    if (withParent) {
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
    }
    TFNowa dialog(withParent ? &parent : nullptr);
    QVERIFY(openShown(dialog));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The expected position uses integer division. On an available area of 1920 by 1080 at (0, 0),
    // the dialog opens at (785, 433).
    QCOMPARE(dialog.pos(), screen.topLeft() + QPoint((screen.width() - 350) / 2,
                                                     (screen.height() - 213) / 2));
    dialog.reject();
}

void TestDialog::placeRemembered_data()
{
    QTest::addColumn<DialogAction>("moveTo40x50");
    QTest::addColumn<DialogAction>("close");

    // A drag moves the window itself, behind the widget's back, as the window system does.
    const DialogAction byProgram = [](TFNowa& dialog) { dialog.move(40, 50); };
    const DialogAction byDrag = [](TFNowa& dialog) { dialog.windowHandle()->setPosition(40, 50); };

    QTest::newRow("moved, Anuluj") << byProgram << DialogAction(clickCancel);
    QTest::newRow("moved, Rozpocznij") << byProgram << DialogAction(clickStart);
    QTest::newRow("moved, Escape") << byProgram << DialogAction(pressEscape);
    QTest::newRow("dragged, Anuluj") << byDrag << DialogAction(clickCancel);
    QTest::newRow("dragged, Rozpocznij") << byDrag << DialogAction(clickStart);
    QTest::newRow("dragged, Escape") << byDrag << DialogAction(pressEscape);
}

void TestDialog::placeRemembered()
{
    QFETCH(DialogAction, moveTo40x50);
    QFETCH(DialogAction, close);

    const QPoint moved(40, 50);
    QWidget parent;
    // The parent sits at (300, 300), far from both the screen centre and (40, 50), so placement
    // relative to the parent would show.
    parent.setGeometry(300, 300, 200, 100);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    TFNowa dialog(&parent);
    QVERIFY(openShown(dialog));
    moveTo40x50(dialog);
    // QTRY waits, because a position set on the window handle reaches the widget only later.
    QTRY_COMPARE(dialog.pos(), moved);
    close(dialog);
    QVERIFY(!dialog.isVisible());

    // The dialog reopens at the same place on the second and third showing, even though nothing
    // moves it in between.
    for (int showing = 2; showing <= 3; ++showing) {
        QVERIFY(openShown(dialog));
        QCOMPARE(dialog.pos(), moved);
        clickCancel(dialog);
    }
}

void TestDialog::activationHandedToDialog()
{
    QWidget parent;
    parent.setGeometry(300, 300, 400, 300);
    parent.show();
    // The parent is made active before the dialog opens, so the later change of focus can be
    // observed.
    QVERIFY(QTest::qWaitForWindowActive(&parent));
    TFNowa dialog(&parent);
    QVERIFY(openShown(dialog));
    QTRY_VERIFY(dialog.isActiveWindow());

    // The window system activates the blocked main window, as after a press on it; the
    // dialog takes the activation back.
    QSignalSpy focusChanges(qGuiApp, &QGuiApplication::focusWindowChanged);
    parent.windowHandle()->requestActivate();
    // At least two focus changes are awaited: first to the parent, then back to the dialog.
    QTRY_VERIFY(focusChanges.size() >= 2);
    QCOMPARE(focusChanges.first().first().value<QWindow*>(), parent.windowHandle());
    QTRY_VERIFY(dialog.isActiveWindow());
    QVERIFY(dialog.isVisible());

    // Once the dialog has closed, the main window keeps its activation.
    clickCancel(dialog);
    parent.windowHandle()->requestActivate();
    QTRY_VERIFY(parent.isActiveWindow());
    // The short wait is there to see that nothing takes the activation back from the parent later
    // on.
    QTest::qWait(50);
    QVERIFY(parent.isActiveWindow());
}

void TestDialog::shownAgainGoesOn_data()
{
    // The focused control's text as the player left it: caret, selection start and signed
    // length (negative: the caret at the selection's start), and its text after the
    // player types "X".
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("typed");

    // For example, "selected leftwards" calls setSelection(5, -3), which selects "acz" with the
    // caret at 2; typing "X" replaces the selection and gives "GrX 1". A size field refuses the
    // key, so it keeps "15".
    QTest::newRow("caret inside a name") << "Edit1" << 3 << 3 << 0 << "GraXcz 1";
    QTest::newRow("caret after a name") << "Edit1" << 7 << 7 << 0 << "Gracz 1X";
    QTest::newRow("selected rightwards") << "Edit1" << 5 << 2 << 3 << "GrX 1";
    QTest::newRow("selected leftwards") << "Edit1" << 2 << 5 << -3 << "GrX 1";
    QTest::newRow("a size") << "SpinEdit1" << 1 << 1 << 0 << "15";
}

void TestDialog::shownAgainGoesOn()
{
    QFETCH(QString, field);
    QFETCH(int, cursor);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, typed);

    TFNowa dialog;
    // findChild searches recursively by name.
    auto* focused = dialog.findChild<QWidget*>(field);
    // A size field's text is an edit inside it.
    auto* edit = qobject_cast<QLineEdit*>(focused) ? qobject_cast<QLineEdit*>(focused)
                                                   : focused->findChild<QLineEdit*>();
    const QString before = edit->text();
    int shownAgain = 0;
    // This first timer runs inside exec(). It places focus, caret and selection, then calls
    // showAgain() from within the running dialog.
    QTimer::singleShot(0, &dialog, [&] {
        focused->setFocus();
        edit->setCursorPosition(cursor);
        // A zero length keeps just the caret set by setCursorPosition.
        if (length != 0)
            edit->setSelection(from, length);
        dialog.showAgain();
        ++shownAgain;
    });
    // The control as the player sees it once the dialog is back, and the player's next key.
    int cursorAfter = -1;
    QString selectedAfter;
    // Two hundred milliseconds later the control is read as it stands, the key is typed, and
    // Rozpocznij closes the dialog with mrOk.
    QTimer::singleShot(200, &dialog, [&] {
        cursorAfter = edit->cursorPosition();
        selectedAfter = edit->selectedText();
        QTest::keyClicks(focused, "X");
        clickStart(dialog);
    });

    QCOMPARE(dialog.exec(), mrOk);
    QCOMPARE(shownAgain, 1);
    QCOMPARE(cursorAfter, cursor);
    // The expected selection is taken from the original text. For a start of 5 and a length of -3,
    // mid(2, 3) gives "acz".
    QCOMPARE(selectedAfter, before.mid(std::min(from, from + length), std::abs(length)));
    QCOMPARE(edit->text(), typed);
}

QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"

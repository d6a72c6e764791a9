// The windows keep their own look whatever the application's palette, style and fonts
// are: a desktop's Qt integration sets them for the whole application and per class of
// widget, before the game makes its windows or while they are open.

#include "ui/windows/MainWindow.h"
#include "ui/windows/NewGameDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <memory>

using Hostility = std::function<void()>;
Q_DECLARE_METATYPE(Hostility)

namespace {

// The classes a platform theme gives palettes and fonts of their own, and QWidget,
// which every widget inherits.
const char* const Classes[] = {"QWidget",   "QLabel",        "QLineEdit", "QAbstractSpinBox",
                               "QSpinBox",  "QAbstractButton", "QCheckBox"};

QPalette dark()
{
    QPalette palette(QColor(50, 50, 50), QColor(30, 30, 30));
    palette.setColor(QPalette::WindowText, QColor(220, 220, 220));
    palette.setColor(QPalette::Text, QColor(240, 240, 240));
    palette.setColor(QPalette::Base, QColor(20, 20, 20));
    palette.setColor(QPalette::Highlight, QColor(200, 60, 0));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(100, 100, 100));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(40, 40, 40));
    return palette;
}

QFont hostileFont(int pixels)
{
    QFont font("Liberation Serif");
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setItalic(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 150);
    return font;
}

void darkPalette() { QApplication::setPalette(dark()); }

void darkPalettePerClass()
{
    QPalette palette = dark();
    for (const char* name : Classes) {
        palette.setColor(QPalette::Base, palette.color(QPalette::Base).lighter(110));
        QApplication::setPalette(palette, name);
    }
}

void otherStyle() { QApplication::setStyle(QStyleFactory::create("Windows")); }

void fonts()
{
    QApplication::setFont(hostileFont(15));
    int pixels = 16;
    for (const char* name : Classes)
        QApplication::setFont(hostileFont(pixels++), name);
}

void everything()
{
    otherStyle();
    darkPalette();
    darkPalettePerClass();
    fonts();
}

// The dialog's kinds of control in a plain window that takes the application's look:
// what a hostility must change, or the test would prove nothing.
std::unique_ptr<QWidget> witness()
{
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(200, 120);
    (new QLabel("Rozmiar planszy:", window.get()))->setGeometry(4, 4, 150, 16);
    new QLineEdit("Gracz 1", window.get());
    window->findChild<QLineEdit*>()->setGeometry(4, 24, 120, 21);
    auto* disabled = new QLineEdit("Gracz 3", window.get());
    disabled->setGeometry(4, 48, 120, 21);
    disabled->setEnabled(false);
    (new QSpinBox(window.get()))->setGeometry(4, 72, 41, 22);
    (new QCheckBox(window.get()))->setGeometry(4, 100, 13, 13);
    return window;
}

QImage shown(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    return window.grab().toImage();
}

// Opened as the main window opens it, and active: its first field shows the focus.
bool openActive(TFNowa& dialog)
{
    dialog.open();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

// What the dialog shows: its picture as created, and with the fourth player taken in
// (a ticked box beside an enabled field instead of a greyed one).
QList<QImage> shots(TFNowa& dialog)
{
    QList<QImage> pictures{dialog.grab().toImage()};
    dialog.CheckBox4->setChecked(true);
    pictures << dialog.grab().toImage();
    dialog.CheckBox4->setChecked(false);
    return pictures;
}

// What the main window shows: as it opens, in a game (the names in the score panel),
// and the result screen.
QList<QImage> shots(TForma& forma)
{
    QList<QImage> pictures{forma.grab().toImage()};
    forma.NowaGra({"Żaneta", "Gągy jęgy"}, 2, 15, 15);
    pictures << forma.grab().toImage();
    forma.Gra.Gracze[0].Punkty = 3;
    forma.Zakoncz();
    pictures << forma.grab().toImage();
    return pictures;
}

QList<QRect> places(const QWidget& window)
{
    QList<QRect> rects;
    for (const QWidget* control : window.findChildren<QWidget*>())
        rects << control->geometry();
    return rects;
}

int differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

} // namespace

class TestOwnLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void dialogKeepsItsLook_data() { hostilities(); }
    void dialogKeepsItsLook();
    void mainWindowKeepsItsLook_data() { hostilities(); }
    void mainWindowKeepsItsLook();

private:
    static void hostilities();
    // Compares shots with the reference's, saving both where they differ.
    static void compare(const QList<QImage>& seen, const QList<QImage>& reference);

    // Under Qt's defaults, before any test has changed them.
    QList<QImage> reference_;
    QList<QRect> places_;
    QList<QImage> mainReference_;
    QImage witness_;
    QPalette palette_;
    QFont font_;
};

void TestOwnLook::initTestCase()
{
    palette_ = QApplication::palette();
    font_ = QApplication::font();
    witness_ = shown(*witness());
    QVERIFY(!witness_.isNull());
    TFNowa dialog;
    QVERIFY(openActive(dialog));
    reference_ = shots(dialog);
    places_ = places(dialog);
    dialog.reject();
    TForma forma;
    forma.show();
    QVERIFY(QTest::qWaitForWindowExposed(&forma));
    mainReference_ = shots(forma);
}

void TestOwnLook::cleanup()
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(palette_);
    QApplication::setFont(font_);
    for (const char* name : Classes) {
        QApplication::setPalette(palette_, name);
        QApplication::setFont(font_, name);
    }
}

void TestOwnLook::hostilities()
{
    QTest::addColumn<Hostility>("hostility");
    // Whether the application changes after the window is open, as when the player
    // switches the desktop to dark while the game runs.
    QTest::addColumn<bool>("whileOpen");
    const QList<std::pair<const char*, Hostility>> hostilities{
        {"dark palette", darkPalette},
        {"dark palettes per class", darkPalettePerClass},
        {"another style", otherStyle},
        {"bold italic serif fonts, per class too", fonts},
        {"all of them", everything},
    };
    for (const auto& [name, hostility] : hostilities) {
        QTest::addRow("%s, before the window is made", name) << hostility << false;
        QTest::addRow("%s, while it is open", name) << hostility << true;
    }
}

void TestOwnLook::dialogKeepsItsLook()
{
    QFETCH(Hostility, hostility);
    QFETCH(bool, whileOpen);
    if (!whileOpen)
        hostility();
    const std::unique_ptr<QWidget> plain = witness();
    shown(*plain);
    TFNowa dialog;
    QVERIFY(openActive(dialog));
    if (whileOpen) {
        hostility();
        QCoreApplication::processEvents();
    }
    QVERIFY2(differing(shown(*plain), witness_) > 0,
             "the application's look did not change: the row tests nothing");

    compare(shots(dialog), reference_);
    QCOMPARE(places(dialog), places_);
    dialog.reject();
}

void TestOwnLook::mainWindowKeepsItsLook()
{
    QFETCH(Hostility, hostility);
    QFETCH(bool, whileOpen);
    if (!whileOpen)
        hostility();
    TForma forma;
    forma.show();
    QVERIFY(QTest::qWaitForWindowExposed(&forma));
    if (whileOpen) {
        hostility();
        QCoreApplication::processEvents();
    }
    compare(shots(forma), mainReference_);
}

void TestOwnLook::compare(const QList<QImage>& seen, const QList<QImage>& reference)
{
    QCOMPARE(seen.size(), reference.size());
    for (qsizetype i = 0; i < seen.size(); ++i) {
        const int wrong = differing(seen[i], reference[i]);
        if (wrong != 0) {
            QString tag = QString("%1-%2").arg(QTest::currentTestFunction(),
                                                     QTest::currentDataTag());
            const QString path = QString("%1/ownlook-%2-%3.png")
                                     .arg(QDir::tempPath(), tag.replace(QRegularExpression("\\W+"), "-"))
                                     .arg(i);
            seen[i].save(path);
            reference[i].save(QString(path).replace(".png", "-expected.png"));
            QFAIL(qPrintable(QString("shot %1: %2 pixels differ from Qt's defaults (%3)")
                                 .arg(i).arg(wrong).arg(path)));
        }
    }
}

QTEST_MAIN(TestOwnLook)
#include "tst_ownlook.moc"

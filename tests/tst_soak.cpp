// The real main window and its dialog under thousands of random, seeded actions:
// presses of every button anywhere on the board image and around it, double presses,
// mouse moves, new games of random sizes and players through the dialog, refused and
// cancelled dialogs, moves taken back, aborts, ends and presses on disabled buttons. A
// model of the game
// predicts each action's outcome; after every step the rules' invariants hold and the
// buttons, the board's cursor and state and the score panel agree with the model.

#include "Invariants.h"
#include "game/BoardGeometry.h"
#include "pictures/ScorePanel.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/ImageControl.h"
#include "ui/controls/Tag.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/NewGameDialog.h"

#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QtTest>

using namespace invariants;

namespace {

constexpr int StepsPerSeed = 1500;

// A game before one of its moves, as the model saw it.
struct Before {
    Snapshot grids;
    std::vector<std::int32_t> scores;
    std::uint8_t mover = 0;
    int rounds = 0;
};

// What the game should be, kept apart from the window so that each action's outcome
// is predicted rather than read back.
struct Model {
    bool running = false;
    int w = 0, h = 0;
    QStringList names;
    std::uint8_t mover = 0;
    int rounds = 0;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    int lastPanelHeight = 0; // the score panel's height when the last game stopped
    bool resultShown = false;
    std::vector<Before> moves; // the game before each of its moves, to take them back

    // A new game; the board keeps its cursor from game to game until the mouse moves.
    Model started(int width, int height, const QStringList& players) const
    {
        Model next;
        next.running = true;
        next.w = width;
        next.h = height;
        next.names = players;
        next.mover = 1;
        next.cursor = cursor;
        return next;
    }

    // The game stopped; an end leaves the result screen and the last score panel.
    Model stopped(bool ended) const
    {
        Model next;
        next.cursor = cursor;
        next.lastPanelHeight = ended ? ScoreBandHeight * int(names.size()) : 0;
        next.resultShown = ended;
        return next;
    }

    // Where the board's picture lies in the board image of size `img` (the same
    // whatever the board's size), worked out from the picture's size rather than asked
    // of the window.
    QPoint offset(QSize img) const
    {
        const QSize picture = boardPictureSize(w, h);
        return {(img.width() - picture.width()) / 2, (img.height() - picture.height()) / 2};
    }

    // The board point under a position in the board image of size `img`.
    std::optional<QPoint> pointAt(QPoint pos, QSize img) const
    {
        const QPoint r = pos - offset(img);
        if (r.x() < 0 || r.y() < 0)
            return std::nullopt;
        const QPoint point = pointAtPixel(r);
        if (point.x() >= w || point.y() >= h)
            return std::nullopt;
        return point;
    }
};

class Soak {
public:
    explicit Soak(quint32 seed) : random_(seed)
    {
        Forma.FNowa = &FNowa;
        Forma.show();
    }

    // One random action and its checks; empty when everything agrees. Games are
    // stopped rarely enough that boards fill up and enclosures happen.
    QString step()
    {
        const int roll = random_.bounded(1000);
        if (roll < 600)
            return pressBoard(false);
        if (roll < 700)
            return pressBoard(true);
        if (roll < 820)
            return moveOverBoard();
        if (roll < 880)
            return pressWindow();
        if (roll < 900)
            return takeBack();
        if (roll < 992)
            return newGame();
        if (roll < 996)
            return abortGame();
        return endGame();
    }

    QString describe() const { return action_; }

    TForma Forma;
    TFNowa FNowa{&Forma};

private:
    Qt::MouseButton anyButton()
    {
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return buttons[random_.bounded(3)];
    }

    // Mostly a pixel of a board point, else anywhere on the board image: the board
    // itself, its margin or its shadow.
    QPoint somewhereOnImg()
    {
        const QSize img = Forma.Img->size();
        if (!model_.running || random_.bounded(4) == 0)
            return notOrigin({random_.bounded(img.width()), random_.bounded(img.height())});
        return model_.offset(img)
            + QPoint(CellSize * random_.bounded(model_.w) + random_.bounded(CellSize),
                     CellSize * random_.bounded(model_.h) + random_.bounded(CellSize));
    }

    // QTest takes a position of (0, 0) for the widget's centre.
    static QPoint notOrigin(QPoint pos) { return pos.isNull() ? QPoint(1, 0) : pos; }

    // A press on a free point places the mover's dot and passes the turn; every other
    // press changes nothing. A double press is two presses a few pixels apart, the
    // second a double-click, which may fall on the next point.
    QString pressBoard(bool twice)
    {
        const QPoint pos = somewhereOnImg();
        const QPoint second = notOrigin(pos + QPoint(random_.bounded(-4, 5), random_.bounded(-4, 5)));
        const Qt::MouseButton button = anyButton();
        action_ = QString("%1 press of button %2 at (%3, %4)")
                      .arg(twice ? "double" : "single").arg(int(button)).arg(pos.x()).arg(pos.y());
        if (QString fault = attempt(pos, [&] { QTest::mouseClick(Forma.Img, button, {}, pos); });
            !fault.isEmpty())
            return fault;
        if (!twice)
            return {};
        action_ += QString(", then a double-click at (%1, %2)").arg(second.x()).arg(second.y());
        return attempt(second, [&] {
            QTest::mouseDClick(Forma.Img, button, {}, second);
            QTest::mouseRelease(Forma.Img, button, {}, second);
        });
    }

    template <typename Press>
    QString attempt(QPoint pos, Press press)
    {
        const Snapshot before = snapshot(Forma.Gra);
        const std::vector<TGracz> scores = Forma.Gra.Gracze;
        const std::optional<QPoint> point = model_.running ? model_.pointAt(pos, Forma.Img->size()) : std::nullopt;
        const bool placed = point && isFree(Forma.Gra, point->x(), point->y());
        press();
        if (placed) {
            if (Forma.Gra.PlanszaZ(*point) != model_.mover)
                return "the mover's dot was not placed";
            std::vector<std::int32_t> punkty;
            for (const TGracz& gracz : scores)
                punkty.push_back(gracz.Punkty);
            model_.moves.push_back({before, punkty, model_.mover, model_.rounds});
            model_.cursor = Qt::ForbiddenCursor;
            model_.rounds += model_.mover == model_.names.size() ? 1 : 0;
            model_.mover = std::uint8_t(model_.mover % model_.names.size() + 1);
        } else if (Forma.Gra.Plansza != before.plansza || Forma.Gra.Obszar != before.obszar
                   || Forma.Gra.Gracze.size() != scores.size()
                   || !std::equal(scores.begin(), scores.end(), Forma.Gra.Gracze.begin(),
                                  [](const TGracz& a, const TGracz& b) { return a.Punkty == b.Punkty; })) {
            return "a refused press changed the game";
        }
        if (model_.running)
            if (QString fault = checkInvariants(Forma.Gra, Forma.Img->picture(), before, false);
                !fault.isEmpty())
                return fault;
        return checkState();
    }

    // Moves reach the board only while it is enabled; they set its cursor.
    QString moveOverBoard()
    {
        const QPoint pos = somewhereOnImg();
        action_ = QString("move to (%1, %2)").arg(pos.x()).arg(pos.y());
        QMouseEvent move(QEvent::MouseMove, pos, Forma.Img->mapToGlobal(pos), Qt::NoButton,
                         Qt::NoButton, {});
        QApplication::sendEvent(Forma.Img, &move);
        if (model_.running) {
            const std::optional<QPoint> point = model_.pointAt(pos, Forma.Img->size());
            const bool taken = point && !isFree(Forma.Gra, point->x(), point->y());
            model_.cursor = taken ? Qt::ForbiddenCursor : Qt::ArrowCursor;
        }
        return checkState();
    }

    // A click of any button on the window's background, on the score panel or on a
    // disabled game button, which hands it to the window beneath.
    QString pressWindow()
    {
        const Qt::MouseButton button = anyButton();
        QList<QWidget*> targets{&Forma, Forma.ImGr};
        for (QWidget* gameButton : {Forma.SbNowa, Forma.SbOdmow, Forma.SbCofnij, Forma.SbPrzerwij})
            if (!gameButton->isEnabled())
                targets << gameButton;
        QWidget* target = targets[random_.bounded(int(targets.size()))];
        const QPoint pos(random_.bounded(target->width()), random_.bounded(target->height()));
        action_ = QString("button %1 on %2 at (%3, %4)")
                      .arg(int(button))
                      .arg(target == &Forma ? QString("the window") : target->objectName())
                      .arg(pos.x()).arg(pos.y());
        const Snapshot before = snapshot(Forma.Gra);
        const QPoint place = Forma.pos();
        QTest::mouseClick(target, button, {}, pos);
        if (Forma.Gra.Plansza != before.plansza || Forma.Gra.Obszar != before.obszar)
            return "a press beside the board changed the game";
        if (Forma.pos() != place)
            return "a click without a move moved the window";
        return checkState();
    }

    // "Rozpocznij nową" with random settings in the dialog, which closes with
    // "Rozpocznij" if its names allow a game and the roll says so, else with "Anuluj".
    QString newGame()
    {
        const bool offered = !model_.running;
        const bool cancel = random_.bounded(4) == 0;
        const int w = random_.bounded(3, 16), h = random_.bounded(3, 16);
        const bool third = random_.bounded(2), fourth = random_.bounded(2);
        // Now and then a name is left empty, which may refuse the game.
        QStringList typed;
        for (int i = 1; i <= 4; ++i)
            typed << (random_.bounded(12) == 0 ? QString() : QString("Gracz %1").arg(i));
        action_ = QString("new game %1 x %2, boxes %3 %4, names [%5], %6")
                      .arg(w).arg(h).arg(third).arg(fourth).arg(typed.join(", "))
                      .arg(cancel ? "cancelled" : "confirmed");

        bool opened = false, refused = false;
        QTimer::singleShot(0, &FNowa, [&] {
            opened = FNowa.isVisible();
            if (!opened)
                return;
            FNowa.SpinEdit1->setValue(w);
            FNowa.SpinEdit2->setValue(h);
            FNowa.CheckBox3->setChecked(third);
            FNowa.CheckBox4->setChecked(fourth);
            for (QLineEdit* edit : {FNowa.Edit1, FNowa.Edit2, FNowa.Edit3, FNowa.Edit4})
                edit->setText(typed[Tag(edit) - 1]);
            if (!cancel) {
                // A disabled "Rozpocznij" takes the click without closing the dialog.
                QTest::mouseClick(FNowa.sOK, Qt::LeftButton);
                refused = FNowa.isVisible();
            }
            if (FNowa.isVisible())
                QTest::mouseClick(FNowa.sNo, Qt::LeftButton);
        });
        QTest::mouseClick(Forma.SbNowa, Qt::LeftButton);
        // Runs the timer now if no dialog took the event loop.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();

        if (opened != offered)
            return opened ? "the dialog opened during a game" : "the dialog did not open";
        if (!opened)
            return checkState();
        QStringList names{typed[0], typed[1]};
        if (third)
            names << typed[2];
        if (fourth)
            names << typed[3];
        const bool allowed = !names.contains(QString());
        if (refused == allowed && !cancel)
            return allowed ? "the dialog refused good names" : "the dialog took an empty name";
        if (cancel || !allowed)
            return checkState();

        model_ = model_.started(w, h, names);
        if (int(Forma.Gra.Plansza.size()) != w || int(Forma.Gra.Plansza[0].size()) != h)
            return "the board has the wrong size";
        QStringList actual;
        for (const TGracz& gracz : Forma.Gra.Gracze)
            actual << gracz.Imie;
        if (actual != names)
            return "the players are " + actual.join(", ");
        return checkState();
    }

    // "Cofnij ruch": during a game with a move made, the game as it was before that
    // move, its board drawn again; otherwise the press goes to the window beneath.
    QString takeBack()
    {
        action_ = "take back";
        const bool offered = model_.running && !model_.moves.empty();
        const Snapshot unchanged = snapshot(Forma.Gra);
        QTest::mouseClick(Forma.SbCofnij, Qt::LeftButton);
        if (!offered) {
            if (Forma.Gra.Plansza != unchanged.plansza || Forma.Gra.Obszar != unchanged.obszar)
                return "a take-back with nothing to take back changed the game";
            return checkState();
        }
        const Before was = model_.moves.back();
        model_.moves.pop_back();
        model_.mover = was.mover;
        model_.rounds = was.rounds;
        if (Forma.Gra.Plansza != was.grids.plansza || Forma.Gra.Obszar != was.grids.obszar)
            return "the board is not as it was before the move";
        for (std::size_t k = 0; k < was.scores.size(); ++k)
            if (Forma.Gra.Gracze[k].Punkty != was.scores[k])
                return QString("player %1 has %2 points, not %3")
                    .arg(k + 1).arg(Forma.Gra.Gracze[k].Punkty).arg(was.scores[k]);
        // The pointer may lie over a point made free again.
        const std::optional<QPoint> point =
            model_.pointAt(Forma.Img->mapFromGlobal(QCursor::pos()), Forma.Img->size());
        model_.cursor = point && !isFree(Forma.Gra, point->x(), point->y()) ? Qt::ForbiddenCursor
                                                                            : Qt::ArrowCursor;
        if (QString fault = checkInvariants(Forma.Gra, Forma.Img->picture(), was.grids, true);
            !fault.isEmpty())
            return fault;
        return checkState();
    }

    QString abortGame()
    {
        action_ = "abort";
        QTest::mouseClick(Forma.SbPrzerwij, Qt::LeftButton);
        if (model_.running)
            model_ = model_.stopped(false);
        return checkState();
    }

    QString endGame()
    {
        action_ = "end";
        QTest::mouseClick(Forma.SbOdmow, Qt::LeftButton);
        if (model_.running)
            model_ = model_.stopped(true);
        return checkState();
    }

    // The window agrees with the model.
    QString checkState() const
    {
        if (Forma.Gra.GraTrwa != model_.running)
            return QString("GraTrwa is %1").arg(Forma.Gra.GraTrwa);
        if (Forma.SbNowa->isEnabled() == model_.running)
            return "\"Rozpocznij nową\" is enabled during a game or disabled outside one";
        if (Forma.SbOdmow->isEnabled() != model_.running || Forma.SbPrzerwij->isEnabled() != model_.running)
            return "\"Zakończ grę\" or \"Przerwij grę\" does not follow the game";
        if (Forma.SbCofnij->isEnabled() != (model_.running && !model_.moves.empty()))
            return "\"Cofnij ruch\" does not follow the moves";
        if (Forma.Img->isEnabled() != model_.running)
            return "the board's enabled state does not follow the game";
        if (Forma.Img->cursorShape() != model_.cursor)
            return QString("the board's cursor is %1").arg(int(Forma.Img->cursorShape()));
        // A disabled board shows the cursor of what lies beneath it.
        if (Forma.Img->testAttribute(Qt::WA_SetCursor) != model_.running
            || (model_.running && Forma.Img->cursor().shape() != model_.cursor))
            return "the board shows the wrong cursor";

        const QImage& panel = Forma.ImGr->picture();
        if (model_.running) {
            if (Forma.Gra.Aktualny != model_.mover || Forma.Gra.LiczbaRund != model_.rounds)
                return QString("player %1 to move after %2 rounds").arg(Forma.Gra.Aktualny).arg(Forma.Gra.LiczbaRund);
            if (panel.size() != QSize(ScorePanelWidth, ScoreBandHeight * int(model_.names.size())))
                return QString("the score panel is %1 pixels high").arg(panel.height());
            if (Forma.Img->picture().size() != boardPictureSize(model_.w, model_.h))
                return "the board's picture has the wrong size";
        } else {
            if (!Forma.Gra.Gracze.empty() || !Forma.Gra.Plansza.empty())
                return "a game's state outlived the game";
            // The result screen and the last panel stay until the next game; an abort
            // clears both.
            if (panel.height() != model_.lastPanelHeight)
                return QString("the score panel is %1 pixels high").arg(panel.height());
            if (Forma.Img->picture().isNull() == model_.resultShown)
                return "the result screen is missing or outlived an abort";
        }
        return {};
    }

    QRandomGenerator random_;
    Model model_;
    QString action_;
};

// The off-screen platform cannot shape windows and says so each time a window with an
// outline is shown, hundreds of times here; every other message goes on to QtTest.
QtMessageHandler passOn = nullptr;

void dropMaskWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message != "This plugin does not support setting window masks")
        passOn(type, context, message);
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { passOn = qInstallMessageHandler(dropMaskWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(passOn); }
    void randomActions_data();
    void randomActions();
};

void TestSoak::randomActions_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 4u})
        QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
}

void TestSoak::randomActions()
{
    QFETCH(quint32, seed);
    Soak soak(seed);
    QVERIFY(QTest::qWaitForWindowExposed(&soak.Forma));
    for (int step = 0; step < StepsPerSeed; ++step) {
        const QString fault = soak.step();
        QVERIFY2(fault.isEmpty(), qPrintable(QString("step %1, %2: %3")
                                                  .arg(step).arg(soak.describe(), fault)));
    }
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"

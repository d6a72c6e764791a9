// The result of a game: ranking, headline, margin, playing time and rounds.

#include "game/Clock.h"
#include "game/Result.h"
#include "pictures/ResultScreen.h"

#include <QtTest>

namespace {

// Names missing from `names` default to "Gracz N" with N counted from 1.
std::vector<TGracz> players(const QList<int>& scores, const QStringList& names = {})
{
    std::vector<TGracz> gracze;
    for (int i = 0; i < scores.size(); ++i)
        gracze.push_back({names.value(i, QString("Gracz %1").arg(i + 1)), scores[i]});
    return gracze;
}

using Ranking = QList<QList<int>>; // player numbers, 1-based

// TGrupa holds 0-based player indices; this turns them into 1-based numbers so rows read as player
// numbers.
Ranking asPlayerNumbers(const std::vector<TGrupa>& ranking)
{
    Ranking result;
    for (const TGrupa& grupa : ranking) {
        QList<int> numbers;
        for (const std::uint8_t i : grupa)
            numbers << i + 1;
        result << numbers;
    }
    return result;
}

// Seconds per day: ObliczWynik takes start and end as day counts, so a span of s seconds is s /
// day.
constexpr double day = 86400.0;

// The headline as read: without the marks that isolate the winner's name.
QString asRead(QString werdykt)
{
    // U+2068 and U+2069 are the Unicode first-strong-isolate and pop-directional-isolate marks.
    return werdykt.remove(QChar(0x2068)).remove(QChar(0x2069));
}

} // namespace

class TestResult : public QObject {
    Q_OBJECT

private slots:
    void ranking_data();
    void ranking();
    void headline_data();
    void headline();
    void playingTime_data();
    void playingTime();
    void daylightSavingDoesNotMoveTheTime();
    void rounds();
};

void TestResult::ranking_data()
{
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<Ranking>("expected");
    QTest::addColumn<QString>("werdykt");
    QTest::addColumn<QString>("przewaga");

    // Equal scores make one group and a draw, with an empty margin.
    QTest::newRow("0 0") << QList<int>{0, 0} << Ranking{{1, 2}} << "Remis!" << "";
    QTest::newRow("0 0 0 0") << QList<int>{0, 0, 0, 0} << Ranking{{1, 2, 3, 4}} << "Remis!" << "";
    // Groups run from highest score down; tied players share a group in player order. The margin
    // is the top score minus the next group's: 40 - 20 = 20.
    QTest::newRow("20 40 20") << QList<int>{20, 40, 20} << Ranking{{2}, {1, 3}}
                              << "Zwyciężył Gracz 2!" << "przewagą 20 punktów";
    // A tie at the top is a draw even when lower places differ, and then there is no margin.
    QTest::newRow("30 30 10 0") << QList<int>{30, 30, 10, 0} << Ranking{{1, 2}, {3}, {4}}
                                << "Remis!" << "";
    QTest::newRow("50 10 10") << QList<int>{50, 10, 10} << Ranking{{1}, {2, 3}}
                              << "Zwyciężył Gracz 1!" << "przewagą 40 punktów";
    QTest::newRow("10 20 30 40") << QList<int>{10, 20, 30, 40} << Ranking{{4}, {3}, {2}, {1}}
                                 << "Zwyciężył Gracz 4!" << "przewagą 10 punktów";
    QTest::newRow("a big lead") << QList<int>{2000, 0} << Ranking{{1}, {2}}
                                << "Zwyciężył Gracz 1!" << "przewagą 2000 punktów";
}

void TestResult::ranking()
{
    QFETCH(QList<int>, scores);
    QFETCH(Ranking, expected);
    QFETCH(QString, werdykt);
    QFETCH(QString, przewaga);

    // UstalRanking on the bare scores and the ranking inside ObliczWynik must agree.
    QCOMPARE(asPlayerNumbers(UstalRanking(std::vector<std::int32_t>(scores.begin(), scores.end()))),
             expected);
    // Arguments: players, number of rounds, then start and end time in days.
    const TWynik wynik = ObliczWynik(players(scores), 0, 45000.0, 45000.0);
    QCOMPARE(asPlayerNumbers(wynik.Ranking), expected);
    QCOMPARE(asRead(Werdykt(wynik)), werdykt);
    QCOMPARE(Przewaga(wynik), przewaga);
}

void TestResult::headline_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("werdykt");
    // Per these rows, a name ending in lowercase 'a' takes "Zwyciężyła", while "PANTERA", "Mą", a
    // trailing blank and Hebrew take "Zwyciężył".
    QTest::newRow("Pantera") << "Pantera" << "Zwyciężyła Pantera!";
    QTest::newRow("PANTERA") << "PANTERA" << "Zwyciężył PANTERA!";
    QTest::newRow("Tygrys") << "Tygrys" << "Zwyciężył Tygrys!";
    QTest::newRow("Gracz 1") << "Gracz 1" << "Zwyciężył Gracz 1!";
    QTest::newRow("ending in a blank") << "Ala " << "Zwyciężył Ala !";
    QTest::newRow("ending in ą") << "Mą" << "Zwyciężył Mą!";
    QTest::newRow("a single a") << "a" << "Zwyciężyła a!";
    // Format specifiers and placeholders in a name appear literally; they are never substituted.
    QTest::newRow("printf format") << "%s%n" << "Zwyciężył %s%n!";
    QTest::newRow("Qt placeholder") << "%1" << "Zwyciężył %1!";
    QTest::newRow("percent") << "100%" << "Zwyciężył 100%!";
    QTest::newRow("emoji") << "🦊 Lisa" << "Zwyciężyła 🦊 Lisa!";
    QTest::newRow("right-to-left override") << "abc\u202Edcba" << "Zwyciężyła abc\u202Edcba!";
    QTest::newRow("Hebrew") << "\u05D3\u05E0\u05D4" << "Zwyciężył \u05D3\u05E0\u05D4!";
    QTest::newRow("line break and tab") << "l1\nl2\tl3" << "Zwyciężył l1\nl2\tl3!";
}

void TestResult::headline()
{
    QFETCH(QString, name);
    QFETCH(QString, werdykt);
    // Player 2, named `name`, wins 10 to 0.
    const TWynik wynik = ObliczWynik(players({0, 10}, {"Inny", name}), 0, 0, 0);
    QCOMPARE(asRead(Werdykt(wynik)), werdykt);
    // The whole name, and nothing else, between the isolating marks.
    QVERIFY(Werdykt(wynik).endsWith(QChar(0x2068) + name + QChar(0x2069) + "!"));
}

void TestResult::playingTime_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("line");
    // Minutes and seconds, with minutes not capped at 59 (6005 s is 100:05) and fractions of a
    // second dropped (59.9 gives 00:59).
    QTest::newRow("0") << 0.0 << "Całkowity czas gry: 00:00";
    QTest::newRow("59") << 59.0 << "Całkowity czas gry: 00:59";
    QTest::newRow("59.9") << 59.9 << "Całkowity czas gry: 00:59";
    QTest::newRow("60") << 60.0 << "Całkowity czas gry: 01:00";
    QTest::newRow("754") << 754.0 << "Całkowity czas gry: 12:34";
    QTest::newRow("3600") << 3600.0 << "Całkowity czas gry: 60:00";
    QTest::newRow("6005") << 6005.0 << "Całkowity czas gry: 100:05";
}

void TestResult::playingTime()
{
    QFETCH(double, seconds);
    QFETCH(QString, line);
    // Late in a day of the 2020s, where a day's fraction is coarsest.
    const double start = 46000.0 + 86399.0 / day;
    QCOMPARE(CzasGry(ObliczWynik(players({0, 0}), 0, start, start + seconds / day)), line);
    // A clock set back during the game counts the distance all the same.
    QCOMPARE(CzasGry(ObliczWynik(players({0, 0}), 0, start + seconds / day, start)), line);
}

void TestResult::daylightSavingDoesNotMoveTheTime()
{
    // 20 real minutes across the spring change in Warsaw: 01:50 CET to 03:10 CEST.
    const QTimeZone warsaw("Europe/Warsaw");
    const QDateTime start(QDate(2026, 3, 29), QTime(1, 50), warsaw);
    const QDateTime end = start.addSecs(20 * 60);
    QCOMPARE(end.time(), QTime(3, 10));

    // Both ends are converted with the start's offset, so the hour skipped by the clock change is
    // not counted: 03:10 at the later offset is 02:10 at the earlier one, 20 minutes after 01:50.
    const int offset = start.offsetFromUtc();
    const TWynik wynik =
        ObliczWynik(players({0, 0}), 0, dateTimeInDays(start, offset), dateTimeInDays(end, offset));
    QCOMPARE(CzasGry(wynik), QString("Całkowity czas gry: 20:00"));

    // The start is still the local date and time at which the game began.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc());
    QCOMPARE(epoch.addMSecs(qRound64(dateTimeInDays(start, offset) * day * 1000)).time(),
             QTime(1, 50));
}

void TestResult::rounds()
{
    // The second argument to ObliczWynik is the round count, shown unchanged.
    QCOMPARE(IloscRund(ObliczWynik(players({0, 0}), 0, 0, 0)), QString("Ilość rund: 0"));
    QCOMPARE(IloscRund(ObliczWynik(players({0, 0}), 1234, 0, 0)), QString("Ilość rund: 1234"));
}

QTEST_MAIN(TestResult)
#include "tst_result.moc"

#pragma once
// This test process's threads as the kernel lists them, for tests of the computer's
// worker: that a search is under way, and that nothing of it is left once stopped.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QStringList>
#include <QtTest>

namespace threads {

inline QStringList ids()
{
    return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Clock ticks of CPU time that thread `tid` of this process has used (utime + stime).
inline long long cpuTicks(const QString& tid)
{
    QFile stat("/proc/self/task/" + tid + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which is in brackets and may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// Waits until a thread that was not in `before` has spent CPU time: the search is
// then under way, not merely started. Its id, or empty after twenty seconds.
inline QString runningWorker(const QStringList& before)
{
    QString worker;
    // The caller checks the id: an empty one says the wait ran out.
    (void)QTest::qWaitFor([&] {
        for (const QString& tid : ids())
            if (!before.contains(tid) && cpuTicks(tid) > 0)
                worker = tid;
        return !worker.isEmpty();
    }, 20000);
    return worker;
}

// Runs every event posted so far, a worker's answers included: a marker posted now
// runs after them.
inline void drainPostedEvents()
{
    bool marker = false;
    QMetaObject::invokeMethod(qApp, [&marker] { marker = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(marker);
}

} // namespace threads

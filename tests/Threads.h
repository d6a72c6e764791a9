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

// The fields of /proc/self/task/TID/stat after the thread's name, which is in
// brackets and may hold spaces: [0] is the state, [6] the flags, [11] and [12] the
// user and system time in clock ticks. Empty once the thread is gone.
inline QList<QByteArray> statFields(const QString& tid)
{
    QFile stat("/proc/self/task/" + tid + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

// Clock ticks of CPU time that thread `tid` of this process has used (utime + stime).
inline long long cpuTicks(const QString& tid)
{
    const QList<QByteArray> fields = statFields(tid);
    return fields.isEmpty() ? -1 : fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// The threads not in `before` that still run code of ours. The kernel wakes a
// thread's joiner as the thread exits but lists the thread until it reaps it a moment
// later, so one marked exiting (PF_EXITING) counts as gone; and Qt's own pools may end
// threads of `before` meanwhile, which is no concern here.
inline QStringList workingSince(const QStringList& before)
{
    constexpr unsigned exiting = 0x4;
    QStringList working;
    for (const QString& tid : ids()) {
        const QList<QByteArray> fields = statFields(tid);
        if (!before.contains(tid) && !fields.isEmpty() && !(fields.value(6).toUInt() & exiting))
            working << tid;
    }
    return working;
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

#include "ui/FirstFrame.h"

#include <QEvent>
#include <QWindow>

namespace {

// Watches the window's native side, where exposes arrive and are painted and where
// input arrives before any widget sees it.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget& window, std::function<void()> work)
        : QObject(&window), window_(window.windowHandle()), work_(std::move(work))
    {
        window_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        const bool firstFrame = event->type() == QEvent::Expose && window_->isExposed();
        if (!firstFrame && !event->isInputEvent())
            return false;
        window_->removeEventFilter(this);
        // The window paints its frame and sends it to the screen now, before the work
        // rather than after it.
        if (firstFrame)
            static_cast<QObject*>(window_)->event(event);
        const std::function<void()> work = std::move(work_);
        deleteLater();
        work();
        // An expose has been handled here; input goes on to the window.
        return firstFrame;
    }

private:
    QWindow* window_;
    std::function<void()> work_;
};

} // namespace

void afterFirstFrame(QWidget& window, std::function<void()> work)
{
    Q_ASSERT(window.windowHandle());
    new FirstFrame(window, std::move(work));
}

/*
 * Sends the events Qt has posted, then lets the calling thread's dispatcher handle what is
 * pending, waiting for more unless a wake-up came since the last call.
 */
#include "platform/qtface/qt_event_pump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

namespace rt {

void QtEventPump::processEvents(int maxMs) {
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    QCoreApplication::sendPostedEvents();
    // Deletions asked for with deleteLater() need their type named: outside a running event loop
    // the plain call above may leave them queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!d) return;
    if (maxMs == 0 || woken_) {
        woken_ = false;
        d->processEvents(QEventLoop::AllEvents);
        return;
    }
    QTimer limit;  // its expiry wakes the dispatcher
    if (maxMs > 0) {
        limit.setSingleShot(true);
        limit.start(maxMs);
    }
    d->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    woken_ = false;
}

void QtEventPump::wakeUp() {
    woken_ = true;
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

}  // namespace rt

// SIGTERM, SIGHUP and SIGINT turned into an ordinary event of the main loop.
//
// The signal handler only writes the signal number to one end of a socket pair
// (the self-pipe); a QSocketNotifier on the other end emits Requested() from the
// event loop, where the window can close in its usual orderly way. Only one
// instance may exist at a time; it puts the previous handlers back when destroyed.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace kelvo {

class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Whether the handlers are installed (the socket pair could be made).
    bool Active() const { return notifier_ != nullptr; }

  signals:
    // A termination signal arrived; signal is its number.
    void Requested(int signal);

  private:
    void OnReadable();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kelvo

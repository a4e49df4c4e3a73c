#pragma once

#include <QByteArray>
#include <QList>
#include <algorithm>

#include "link/Transport.h"

namespace k417::test {

// A device in memory with its own clock: after each request it sends the pieces of the next
// prepared answer, each at its time after the request (and again every repeatMs when set).
// Waiting costs no real time, so the link's time limits are tested in microseconds.
class MemoryTransport : public Transport {
  public:
    struct Piece {
        qint64 atMs = 0;
        QByteArray bytes;
        qint64 repeatMs = 0;  // > 0: sent again every repeatMs, without end
    };

    QList<QList<Piece>> answers;
    QList<QByteArray> sent;
    bool canOpen = true;
    bool opened = false;
    qint64 delivered = 0;  // bytes handed to the link
    int closeAfterRequests = -1;

    int opens = 0;  // calls of open()
    bool open() override {
        ++opens;
        opened = canOpen;
        return opened;
    }
    bool isOpen() const override { return opened; }
    bool send(const QByteArray& bytes) override {
        if (!opened) {
            return false;
        }
        sent << bytes;
        current_ = answers.isEmpty() ? QList<Piece>() : answers.takeFirst();
        for (Piece& p : current_) {
            p.atMs += now_;
        }
        return true;
    }
    QByteArray receive(int waitMs) override {
        const qint64 until = now_ + std::max(waitMs, 0);
        qint64 due = -1;
        for (const Piece& p : current_) {
            if (p.atMs <= until && (due < 0 || p.atMs < due)) {
                due = p.atMs;
            }
        }
        if (due < 0) {
            now_ = until;
            if (closeAfterRequests >= 0 && sent.size() >= closeAfterRequests) {
                opened = false;
            }
            return {};
        }
        now_ = std::max(now_, due);
        QByteArray out;
        for (int i = 0; i < current_.size();) {
            Piece& p = current_[i];
            if (p.atMs > now_) {
                ++i;
                continue;
            }
            out += p.bytes;
            if (p.repeatMs > 0) {
                p.atMs += p.repeatMs;
                ++i;
            } else {
                current_.removeAt(i);
            }
        }
        delivered += out.size();
        return out;
    }
    void close() override { opened = false; }
    qint64 nowMs() const override { return now_; }
    void pause(int ms) override { now_ += ms; }

  private:
    qint64 now_ = 1000;
    QList<Piece> current_;
};

}  // namespace k417::test

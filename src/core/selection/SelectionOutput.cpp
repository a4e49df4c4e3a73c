/*
 * Buffers output in memory and writes it through a SaveFile that is committed or cancelled as a
 * whole. open only buffers the heading, so nothing reaches the file before the first flush.
 */
#include "selection/SelectionOutput.h"

#include "archive/SameFile.h"
#include "shell/SaveFile.h"

namespace k417 {

SelectionResult::Status SelectionOutput::open(const QString& target, const QString& input,
                                              const QByteArray& heading) {
    if (target == input || SameFile::check(target, input)) {
        return SelectionResult::Status::Refused;
    }
    file_ = std::make_unique<SaveFile>(target);
    if (!file_->open()) {
        error_ = file_->errorString();
        file_.reset();
        return SelectionResult::Status::WriteFailed;
    }
    buffer_ = heading;
    return SelectionResult::Status::Written;
}

void SelectionOutput::flush() {
    // After a failed write, later data is dropped but the buffer is still cleared; commit reports
    // the first error recorded.
    if (file_ && !failed_ && file_->write(buffer_) != buffer_.size()) {
        failed_ = true;
        error_ = file_->errorString();
    }
    buffer_.clear();
}

bool SelectionOutput::commit() {
    if (!file_) {
        return false;
    }
    flush();
    const bool ok = !failed_ && file_->commit();
    if (!ok && error_.isEmpty()) {
        error_ = file_->errorString();
    }
    file_.reset();
    return ok;
}

void SelectionOutput::discard() {
    if (file_) {
        file_->cancelWriting();
        file_.reset();
    }
    buffer_.clear();
}

}  // namespace k417

#include "reports/devices/stream_file_device.h"

#include <cerrno>
#include <cstring>

#include "reports/devices/replacing_file.h"

namespace kelm::reports {

StreamFileDevice::StreamFileDevice(std::filesystem::path target) : target_(std::move(target)) {}

StreamFileDevice::~StreamFileDevice() { Abort(); }

bool StreamFileDevice::Failed(std::string& error) {
  if (error.empty()) error = CannotWriteFileMessage(target_, std::strerror(errno ? errno : EIO));
  Abort();
  return false;
}

bool StreamFileDevice::Start(const ReportDocumentInfo& info, std::string& error) {
  Abort();
  file_ = std::make_unique<ReplacingFile>();
  if (!file_->Open(target_, error)) {
    file_.reset();
    return false;
  }
  out_.open(file_->TemporaryPath(), std::ios::binary | std::ios::trunc);
  if (!out_ || !WriteStart(out_, info, error) || !out_) return Failed(error);
  return true;
}

bool StreamFileDevice::AddPage(const ReportPage& page, std::string& error) {
  if (!file_) return false;
  if (!WritePage(out_, page, error) || !out_) return Failed(error);
  return true;
}

bool StreamFileDevice::Finish(std::string& error) {
  if (!file_) return false;
  if (!WriteEnd(out_, error)) return Failed(error);
  out_.close();
  if (out_.fail()) return Failed(error);
  if (!file_->Commit(error)) {
    file_.reset();
    return false;
  }
  file_.reset();
  return true;
}

void StreamFileDevice::Abort() {
  if (out_.is_open()) out_.close();
  out_.clear();
  if (file_) file_->Discard();
  file_.reset();
}

}  // namespace kelm::reports

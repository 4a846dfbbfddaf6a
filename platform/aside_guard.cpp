#include "platform/aside_guard.h"

AsideCheck AsideGuard::check() const {
  AsideCheck result;
  if (!watching_) {
    result.state = AsideState::kGone;
    return result;
  }
  bool found = false;
  FileNote now;
  const SystemError error = noteEntry(name_, &found, &now);
  if (error != 0) {
    result.state = AsideState::kUnknown;
    result.error = error;
  } else if (!found) {
    result.state = AsideState::kGone;
  } else if (now.device != note_.device || now.file != note_.file ||
             !now.regular) {
    // The watched file is a regular one: anything else is another entry.
    result.state = AsideState::kReplaced;
  } else if (now.stamp != note_.stamp ||
             now.stampFraction != note_.stampFraction ||
             now.size != note_.size || now.attributes != note_.attributes) {
    result.state = AsideState::kChanged;
  }
  return result;
}

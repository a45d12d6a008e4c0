#include "progress.h"

namespace vext {
ProgressRead parseProgress(const QByteArray&) { return {}; }
QByteArray formatProgress(std::int32_t, std::int32_t) { return {}; }
} // namespace vext

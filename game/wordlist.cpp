#include "wordlist.h"

namespace vext {
WordArray parseWordList(const QByteArray&) { return {}; }
} // namespace vext

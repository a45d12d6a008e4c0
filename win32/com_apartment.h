#pragma once
// COM on the calling thread, as the shell's ShellExecute and the speech API's objects ask: a
// single-threaded apartment, joined once per thread and kept until the program ends. ole32 is
// loaded for it when first asked (system_function.h), not with the program.
#include "system_function.h"

#include <objbase.h>

namespace vext::win32 {

// Whether COM objects can be made on this thread: its apartment joined now or before (a thread
// already in the multithreaded one can make them too); false where ole32 cannot be loaded.
inline bool joinComApartment() {
    thread_local const bool joined = [] {
        static auto* const initialize =
            systemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        if (!initialize) return false;
        const HRESULT result = initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        return SUCCEEDED(result) || result == RPC_E_CHANGED_MODE;
    }();
    return joined;
}

} // namespace vext::win32

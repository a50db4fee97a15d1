#include "platform/YThreadId.h"

#include <atomic>

uint64_t YThreadId::GetCurrent()
{
    static std::atomic<uint64_t> s_NextId{1};
    // Read by every lock on the audio path. In the plug-in's shared object this is a call
    // into the loader (__tls_get_addr): TLS descriptors (-mtls-dialect=gnu2) do not make it
    // cheaper there, since glibc gives a module loaded by dlopen its variables dynamically
    // and _dl_tlsdesc_dynamic then runs more instructions than the call it replaces; the
    // initial-exec model would, but its static TLS is not given back on unloading.
    thread_local const uint64_t t_Id = s_NextId.fetch_add(1, std::memory_order_relaxed);
    return t_Id;
}

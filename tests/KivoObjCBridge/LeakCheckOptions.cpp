// The address sanitizer's defaults for the bridge's test binaries: a leak's stack is unwound in
// full, through the Objective-C runtime and GNUstep, which keep no frame pointers, so that the leak
// suppressions (tests/lsan.supp) can tell the runtime's own allocations from ours.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KIVO_ADDRESS_SANITIZER 1
#endif

#ifdef KIVO_ADDRESS_SANITIZER
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
#endif

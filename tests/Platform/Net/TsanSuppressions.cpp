// The test server's library is built without ThreadSanitizer, so its thread-safe static set-up
// is invisible to it and its string compares look like races. Our own code stays fully checked.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:libcpp-httplib.so\n"; }
#endif
#endif

#ifdef __SANITIZE_ADDRESS__

// The graphics driver keeps some memory to the end. It has to stay loaded for the leak sanitizer to know
// that this memory is the driver's, and not ours.
extern "C" int dlclose(void*) { return 0; }

// Left to itself, the leak sanitizer finds where each block of a library's thread-local storage ends by
// guessing at the C library's layout from the block's address. The C library takes these blocks from the
// sanitizer's own allocator, and one that comes to lie 16 bytes past the start of a page makes it read the
// allocator's header for a size and a start, and crash as it scans that range: "Tracer caught signal 11",
// and a failed run at exit after the test has passed. The blocks are the dynamic loader's allocations, which
// the leak sanitizer counts as reachable and scans anyway, so what they point to still counts as held.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }

#endif

#ifdef __SANITIZE_ADDRESS__

// The graphics driver keeps some memory to the end. It has to stay loaded for the leak sanitizer to know
// that this memory is the driver's, and not ours.
extern "C" int dlclose(void*) { return 0; }

#endif

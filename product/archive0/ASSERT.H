/* ASSERT.H - run-time checks. VK2M FREE 1.8C
 *
 * A failed assertion writes "Assertion failed: FILE:LINE" through puts and
 * stops in an endless loop, or resets the device when ASSERT_RESET is
 * defined. Define NDEBUG to compile assertions away. This header may be
 * included more than once, with and without NDEBUG. */
#undef assert

#ifdef NDEBUG
#define assert(expression)  ((void)0)
#else
void __assert_failed(const __rom char *file, unsigned int line);
#define assert(expression) \
    ((expression) ? (void)0 : __assert_failed(__FILE__, __LINE__))
#endif

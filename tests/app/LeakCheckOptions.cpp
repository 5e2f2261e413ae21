// Under AddressSanitizer: no leak check at the end of this program. LeakSanitizer's tracer crashed
// (signal 11) while stopping this program's threads at exit — SDL's window and Mesa's software
// rasteriser workers of the window-loop test — which failed a run whose tests had all passed.
// Every other test program keeps the leak check. Without AddressSanitizer this symbol is unused.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

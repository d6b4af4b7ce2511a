#pragma once

// Linked into a program, this watches the application it makes: when the first Qt Quick
// window has swapped its first frame, the program prints one JSON line
// {"first_frame_ms":T,"width":W,"height":H} and ends at once. T counts from the moment
// in TOVIK_BENCH_SPAWNED_NS (the steady clock's nanoseconds, set by whoever started the
// process just before it did), so it takes in loading the program itself.

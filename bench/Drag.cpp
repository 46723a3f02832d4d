/*
 * Calls the step once per index, from 0 to moves - 1.
 */
#include "Drag.h"

extern "C" void bench_measured_moves(bench::MoveStep step, int moves)
{
    for (int i = 0; i < moves; ++i)
        step(i);
}

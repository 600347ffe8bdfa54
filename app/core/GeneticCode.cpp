/*
 * Maps three 1-based indices, each from 1 to 4, to a flat slot from 0 to 63, so (2,1,3) gives 18;
 * any index outside 1 to 4 throws through ThrowSubscript.
 */
#include "core/GeneticCode.h"

#include "platform/AppError.h"

std::size_t GeneticCodeTable::Slot(int i1, int i2, int i3) {
    for (int i : {i1, i2, i3})
        if (i < 1 || i > 4)
            ThrowSubscript(i, 1, 4);
    return static_cast<std::size_t>(((i1 - 1) * 4 + (i2 - 1)) * 4 + (i3 - 1));
}

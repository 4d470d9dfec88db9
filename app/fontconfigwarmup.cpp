/*
 * Runs FcInit on a thread at construction; the destructor joins it.
 */
#include "fontconfigwarmup.h"

#include <fontconfig/fontconfig.h>

namespace furloom {

FontConfigWarmUp::FontConfigWarmUp() : reader([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    reader.join();
}

} // namespace furloom

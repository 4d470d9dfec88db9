#include "bmpdecoder.h"

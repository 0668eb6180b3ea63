/*
 * Defines the developer flag as false for release builds.
 */
#include "platform/developer.h"

extern const bool developerBuild = false;

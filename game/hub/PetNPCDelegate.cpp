/*
 * Holds the interface's destructor, which has no work of its own.
 */
#include "game/hub/PetNPCDelegate.h"

PetNPCDelegate::~PetNPCDelegate() = default;

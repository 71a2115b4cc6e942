/*
 * Keeps the award in a single static and registers clear with engine::ProcessState, so the reset
 * needs no MainEvents object.
 */
#include "app/MainEvents.h"

#include "engine/ProcessState.h"
EventAddStar MainEvents::s_starEvent;

void MainEvents::setStarEvent(const EventAddStar& event) { s_starEvent = event; }

EventAddStar MainEvents::getStarEvent() { return s_starEvent; }

void MainEvents::clear() { s_starEvent = EventAddStar{}; }

namespace {
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("MainEvents", &MainEvents::clear);
}  // namespace

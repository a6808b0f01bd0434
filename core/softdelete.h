#pragma once
// Items and contacts are deleted softly; entering a deleted code again offers to revive it.
#include <functional>

// Asks whether to reactivate, runs the reactivation as one write and announces it once stored.
// True when the record is active again.
bool OfferRevive(const std::function<void()> &revive);

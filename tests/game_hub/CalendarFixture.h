#pragma once
// The daily gift calendar in a test scene: the small layouts of
// tests/fixtures/stars (the wheel with its seven gifts, the arrow and the
// fourteen day particles; the star counter's nodes) over pictures made here,
// the particle files and sounds the calendar uses, and a running scene with
// a shown star counter. The virtual clock's date is 2026-03-14.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "support/GameLayerFixture.h"
#include "support/NodeQueries.h"

class DailyBonus;
class StarBar;

namespace carnival::test {

class CalendarFixture : public GameLayerFixture {
 protected:
  static constexpr const char* kToday = "20260314";

  void SetUp() override;

  engine::Scene* scene() const { return m_scene; }
  StarBar* counter() const { return m_counter; }

  // The stored date, total (shown on the counter too) and lists.
  static void storeDate(const std::string& date);
  static std::string storedDate();
  void storeTotal(int stars);
  // Marks the days' gifts as received (star days got, item days waiting).
  static void receive(std::initializer_list<int> days);
  // Every day but `day` received.
  static void leaveOnly(int day);

  // Opens the calendar in the scene (null when none is offered).
  DailyBonus* open();
  // The wheel's world centre.
  engine::Vec2 wheelCentre(DailyBonus* calendar) const;
  // Runs frames until the calendar has stored its date (at most `seconds`);
  // true when it did.
  bool runUntilDateStored(double seconds);
  // The number the counter shows.
  std::string counterShows() const;

 private:
  engine::Scene* m_scene = nullptr;
  StarBar* m_counter = nullptr;
};

}  // namespace carnival::test

// Anything the player can buy: a carriage or one level of an upgrade line.
#pragma once

namespace game {

class ITrade {
 public:
  ITrade() = default;
  ITrade(const ITrade&) = delete;
  ITrade& operator=(const ITrade&) = delete;
  virtual ~ITrade() = default;

  [[nodiscard]] virtual double GetCost() const = 0;
  [[nodiscard]] virtual double GetIncome() const = 0;
  // Pays and buys. Callers test the funds first.
  virtual bool TryUpgrade() = 0;
};

}  // namespace game

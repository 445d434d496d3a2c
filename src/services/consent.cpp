/*
 * Gives each consent status a fixed text name; a value outside the enum passes the switch and also
 * yields "Unknown".
 */
#include "services/consent.h"

namespace services {

std::string_view ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown:
      return "Unknown";
    case ConsentStatus::NotRequired:
      return "NotRequired";
    case ConsentStatus::Required:
      return "Required";
    case ConsentStatus::Obtained:
      return "Obtained";
  }
  return "Unknown";
}

}  // namespace services

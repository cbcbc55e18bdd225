#pragma once
// The base of every analytics event: a name and an insertion-ordered parameter map. Parameters are added
// with the map's insert-new rule: adding a key that is present is an error that abandons the event, so the
// chain it was built in sends nothing.
#include <string>

#include "game/publisher_sdk/boxed_value.h"

namespace KovixSDK {

class BaseTracking {
 public:
  explicit BaseTracking(std::string name) : eventName(std::move(name)) {}
  virtual ~BaseTracking() = default;

  std::string eventName;
  BoxedMap parameters;

  BaseTracking& AddCustomParameter(std::string key, BoxedValue value);
  BaseTracking& AddTransactionId(std::string transactionId);
  // Hands the event to the SDK facade ("trackEvent"). The flag is accepted and not used.
  void Track(bool testInternetConnectivity);
  bool Abandoned() const { return abandoned_; }

 protected:
  void Add(std::string key, BoxedValue value);
  // A list of records written as nested JSON (not as text).
  static BoxedValue RecordList(const std::vector<BoxedMap>& records);

 private:
  bool abandoned_ = false;
};

// Adders of a predefined event return the event itself, so chains keep its type.
template <class Self>
class Tracking : public BaseTracking {
 protected:
  using BaseTracking::BaseTracking;
  Self& With(std::string key, BoxedValue value) {
    Add(std::move(key), std::move(value));
    return static_cast<Self&>(*this);
  }
};

}  // namespace KovixSDK

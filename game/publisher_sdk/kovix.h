#pragma once
// The SDK component: holds the SDK settings, starts the SDK at creation, and receives the native side's
// callbacks, which arrive as messages addressed to the persistent object named "KovixSDK". Its object
// (or the object's root) survives scene loads.
//
// Kovix::Instance() is the facade the whole game talks to; it exists from its first use on (without a
// native SDK it answers null to everything) and is replaced when a native SDK is installed.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "game/publisher_sdk/kovix_implementation_base.h"
#include "game/publisher_sdk/kovix_publisher_data.h"
#include "platform/publisher_sdk/native_sdk.h"

namespace zk {
class GameObject;
}

namespace KovixSDK {

enum class PrivacyPolicyTemplateOrientationEnum : int32_t { Landscape = 0, Portrait = 1 };
enum class enumAndroidStore : int32_t { GooglePlay = 0, Amazon = 1 };

class Kovix : public zk::Component {
 public:
  static constexpr const char* kObjectName = "KovixSDK";

  // Designer settings (read at creation: set them inside a creation batch).
  bool initializeAtCreation = true;
  bool KovixLoggingEnabled = true;
  bool checkPrivacyPolicyAndroid = true;
  bool checkPrivacyPolicyIOS = true;
  bool checkPrivacyPolicyWeb = true;
  bool useInGameConsent = false;
  PrivacyPolicyTemplateOrientationEnum TemplateOrientation = PrivacyPolicyTemplateOrientationEnum::Landscape;
  zk::TemplatePtr privacyPolicyLandscape;
  zk::TemplatePtr privacyPolicyPortrait;
  std::optional<std::string> ProjectId = std::string();  // null stops the start-up; empty passes
  enumAndroidStore AndroidStore = enumAndroidStore::GooglePlay;
  std::optional<std::string> CustomPackageName;
  bool EditorDebugMode = true;

  static KovixImplementationBase* Instance();
  static void SetInstance(std::unique_ptr<KovixImplementationBase> instance);
  // Instance := a native implementation over `sdk`, whose callbacks come to the component.
  static void UseNativeSdk(std::shared_ptr<zk::platform::NativeSdk> sdk);

  static inline std::shared_ptr<KovixGameData> GameData;
  static inline std::shared_ptr<KovixPlayerData> PlayerData;
  static inline bool UseInGameConsent = false;
  // The consent screen instantiated from a template, while it exists.
  static inline zk::Ref<zk::GameObject> PrivacyPolicyObject;

  // The live component; else the component on the object named "KovixSDK"; else null with the error.
  static Kovix* FindComponent();
  // A native callback, delivered like a message to the object named "KovixSDK".
  static void SendMessage(std::string_view callback, std::string_view argument);
  // The component's message handler: forwards to the facade's fire method of that name.
  void OnNativeMessage(std::string_view callback, std::string_view argument);

  void Initialize();
  void CheckPrivacyPolicyInGame();
  // Opens the in-game consent screen (instantiating it if none is up) on its main or settings page.
  void OpenConsentScreen(bool settingsPage, int openId);
  // Reports consent as given (used 0.1 s after start-up when it was given on the in-game screen before).
  void InvokePrivacyPolicyStatus();

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  zk::Routine ReportStoredConsent();
};

}  // namespace KovixSDK

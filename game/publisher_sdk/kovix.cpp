/*
 * Joins the game to the publisher SDK through one shared implementation object and a scene
 * component that drives it. Native messages enter at SendMessage(), pass through the component and
 * are dispatched by the implementation, whose callbacks update() pumps every frame. Initialize()
 * passes on the plugin details and then starts either the SDK or one of two consent checks. The
 * implementation, the cached component and the consent screen reference are static state, dropped
 * together on a reset.
 */
#include "game/publisher_sdk/kovix.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/world.h"
#include "game/publisher_sdk/consent_screen.h"
#include "game/publisher_sdk/consent_value.h"
#include "game/publisher_sdk/kovix_native_implementation.h"

namespace KovixSDK {
namespace {

auto kovixLog() { return zk::log::get("publisher_sdk"); }

// A static local is built on first use, so the slot is ready even when another file's static
// initialiser asks for it.
std::unique_ptr<KovixImplementationBase>& instanceSlot() {
  static std::unique_ptr<KovixImplementationBase> instance;
  return instance;
}

zk::Ref<Kovix>& cachedComponent() {
  static zk::Ref<Kovix> component;
  return component;
}

// Initialising this constant is what registers the reset. Afterwards the next Instance() call
// builds a new implementation.
const bool kResetRegistered = (zk::registerStaticReset([] {
                                 instanceSlot().reset();
                                 cachedComponent().reset();
                                 Kovix::GameData.reset();
                                 Kovix::PlayerData.reset();
                                 Kovix::UseInGameConsent = false;
                                 Kovix::PrivacyPolicyObject.reset();
                               }),
                               true);

}  // namespace

KovixImplementationBase* Kovix::Instance() {
  (void)kResetRegistered;
  auto& slot = instanceSlot();
  if (!slot) slot = std::make_unique<KovixNativeImplementation>();
  return slot.get();
}

// Passing null empties the slot, and the next Instance() call then fills it with the default
// native implementation.
void Kovix::SetInstance(std::unique_ptr<KovixImplementationBase> instance) { instanceSlot() = std::move(instance); }

void Kovix::UseNativeSdk(std::shared_ptr<zk::platform::NativeSdk> sdk) {
  // The old implementation lets go of its SDK's receiver before the new one takes it.
  instanceSlot().reset();
  instanceSlot() = std::make_unique<KovixNativeImplementation>(std::move(sdk));
}

Kovix* Kovix::FindComponent() {
  // The cached component counts only while it is alive; otherwise the world is searched by name
  // and a hit is cached again.
  if (Kovix* k = cachedComponent().get(); k && k->isAlive()) return k;
  if (zk::World* world = zk::World::current())
    if (zk::GameObject* go = world->find(kObjectName))
      if (Kovix* k = go->getComponent<Kovix>()) {
        cachedComponent() = k;
        return k;
      }
  kovixLog()->error("Could not find a gameobject in the scene named \"KovixSDK\".");
  return nullptr;
}

void Kovix::SendMessage(std::string_view callback, std::string_view argument) {
  // Looks the object up by name for each message instead of using the cache, so a message is
  // delivered only while an object of that name carries the component.
  zk::World* world = zk::World::current();
  zk::GameObject* target = world ? world->find(kObjectName) : nullptr;
  Kovix* component = target ? target->getComponent<Kovix>() : nullptr;
  if (!component) {
    kovixLog()->error("native callback '{}' dropped: no object named \"KovixSDK\" receives it", callback);
    return;
  }
  component->OnNativeMessage(callback, argument);
}

void Kovix::OnNativeMessage(std::string_view callback, std::string_view argument) {
  Instance()->DispatchCallback(callback, argument);
}

void Kovix::awake() {
  world().dontDestroyOnLoad(gameObject());
  // Stored before Initialize() runs, so anything called from there can already find this
  // component.
  cachedComponent() = this;
  GameData = std::make_shared<KovixGameData>();
  PlayerData = std::make_shared<KovixPlayerData>();
  if (initializeAtCreation) Initialize();
}

void Kovix::update() { Instance()->PumpCallbacks(world().time().unscaledDeltaTime); }

void Kovix::onDestroy() {
  // Clears the cache only if it still points here; a component that awoke later and took the place
  // stays cached.
  if (cachedComponent().get() == this) cachedComponent().reset();
}

void Kovix::Initialize() {
  KovixImplementationBase* kovix = Instance();
  kovix->SetPluginInformation(KovixImplementationBase::PluginName, KovixImplementationBase::PluginVersion);
  // Without a project id nothing is started: the return comes before both the SDK initialisation
  // and the consent checks.
  if (!ProjectId) {
    kovixLog()->error(
        "Project ID not set!! Please set your Project Id with the id provided by the Kovix representative!");
    return;
  }
  if (CustomPackageName && !CustomPackageName->empty()) kovix->SetCustomBundleId(*CustomPackageName);
  // Copies this component's setting into the static flag, which code without access to the
  // component can read.
  UseInGameConsent = useInGameConsent;
  // With the policy check off, the SDK is initialised directly. With it on, the flag above picks
  // the in-game screen or the SDK's own check.
  if (!checkPrivacyPolicyAndroid)
    kovix->KovixInit(false);
  else if (UseInGameConsent)
    CheckPrivacyPolicyInGame();
  else
    kovix->CheckPrivacyPolicy();
  // From here on the object carries the name that SendMessage() and FindComponent() search for,
  // whatever it was called in the scene.
  gameObject()->setName(kObjectName);
}

void Kovix::CheckPrivacyPolicyInGame() {
  // Any non-zero stored value means consent was already given, so the screen is skipped and only
  // the status is reported.
  if (world().preferences().getInt(kInGameConsentGivenKey, 0) != 0) {
    startRoutine(ReportStoredConsent());
    return;
  }
  OpenConsentScreen(/*settingsPage=*/false, /*openId=*/0);
}

zk::Routine Kovix::ReportStoredConsent() {
  // The wait makes the status fire on a later frame, after Initialize() has returned, not in the
  // middle of it.
  co_await zk::WaitSeconds{0.1f};
  InvokePrivacyPolicyStatus();
}

void Kovix::InvokePrivacyPolicyStatus() { Instance()->firePrivacyPolicyStatus("true"); }

void Kovix::OpenConsentScreen(bool settingsPage, int openId) {
  // A screen built earlier is reused, so the main and settings pages share one instance.
  zk::GameObject* screen = PrivacyPolicyObject.get();
  if (!screen) {
    const zk::TemplatePtr& tpl = TemplateOrientation == PrivacyPolicyTemplateOrientationEnum::Portrait
                                     ? privacyPolicyPortrait
                                     : privacyPolicyLandscape;
    // Only the template of the chosen orientation is considered; the other one is no fallback.
    if (!tpl) {
      kovixLog()->error(
          "no consent screen template is set for the {} orientation",
          TemplateOrientation == PrivacyPolicyTemplateOrientationEnum::Portrait ? "portrait" : "landscape");
      return;
    }
    screen = tpl->instantiate(world());
    PrivacyPolicyObject = screen;
  }
  // If instantiation gave nothing, the stored reference is null too, and the next call tries
  // again.
  if (!screen) return;
  screen->setActive(true);
  auto* page = screen->getComponentInChildren<IConsentScreen>(true);
  if (!page) {
    kovixLog()->error("the consent screen '{}' has no consent page component", screen->name());
    return;
  }
  if (settingsPage)
    page->ShowSettingsScreen(openId);
  else
    page->ShowMainScreen(openId);
}

}  // namespace KovixSDK

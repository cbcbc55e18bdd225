/*
 * Gives every predefined analytics event its own type, so that names and keys are spelled in one
 * place and a wrong argument type fails at compile time. An event class passes itself to
 * Tracking<Self>, which lets With() return the concrete class and keeps that class's own methods
 * reachable along a chain. Constructors store required values with Add(), and the optional methods
 * store theirs with With(). Events with the same keys share a template that passes Self on to
 * Tracking. Text arguments are taken by value and moved onwards, so a temporary string needs no
 * copy on the way in.
 */
#pragma once
// The publisher's predefined analytics events. Each constructor sets the event's fixed name and adds its
// required parameters in argument order; each Add... adds one optional key.
#include <cstdint>
#include <string>
#include <vector>

#include "game/publisher_sdk/base_tracking.h"

namespace KovixSDK {

// Leaves the name to the caller and sets no parameters, for events that have no class of their
// own.
class BaseCustomEvent : public Tracking<BaseCustomEvent> {
 public:
  explicit BaseCustomEvent(std::string name) : Tracking(std::move(name)) {}
};

// Only the level is required. The other keys are sent just for the calls the caller chains.
class BaseLevelStart : public Tracking<BaseLevelStart> {
 public:
  explicit BaseLevelStart(std::string level) : Tracking("levelStart") { Add("level", std::move(level)); }
  BaseLevelStart& AddLevelId(std::string v) { return With("levelId", std::move(v)); }
  BaseLevelStart& AddDifficulty(std::string v) { return With("difficulty", std::move(v)); }
  BaseLevelStart& AddCustomCreated(bool v) { return With("customCreated", v); }
  BaseLevelStart& AddCreatorId(std::string v) { return With("creatorId", std::move(v)); }
  // Takes the whole list of boosters in one call, where the neighbouring methods add a single
  // value.
  BaseLevelStart& AddActiveBooster(const std::vector<std::string>& boosters);
  BaseLevelStart& AddAchievement(std::string v) { return With("achievement", std::move(v)); }
  // Stays an integer on the wire, unlike the level, which is text.
  BaseLevelStart& AddIteration(int32_t v) { return With("iteration", v); }
};

// LevelComplete and LevelFailed share their keys.
template <class Self>
class LevelResultTracking : public Tracking<Self> {
 public:
  // The base has to be written Tracking<Self> here, because it depends on a template parameter and
  // its short name is not found without help.
  LevelResultTracking(std::string name, std::string level) : Tracking<Self>(std::move(name)) {
    // Without this-> the compiler would not look for Add in the dependent base and the template
    // would not build. The other templates in this header need it for the same reason.
    this->Add("level", std::move(level));
  }
  Self& AddLevelId(std::string v) { return this->With("levelId", std::move(v)); }
  Self& AddDifficulty(std::string v) { return this->With("difficulty", std::move(v)); }
  // A float holds whole numbers exactly only up to 16777216, so a score of 16777217 would be
  // stored as 16777216.
  Self& AddScore(float v) { return this->With("score", v); }
  Self& AddStars(int32_t v) { return this->With("stars", v); }
  Self& AddSpeed(int32_t v) { return this->With("speed", v); }
  Self& AddMoves(int32_t v) { return this->With("moves", v); }
  Self& AddTurns(int32_t v) { return this->With("turns", v); }
  Self& AddCustomCreated(bool v) { return this->With("customCreated", v); }
  Self& AddCreatorId(std::string v) { return this->With("creatorId", std::move(v)); }
  // The records pass through RecordList first, and its result is what gets stored under the key,
  // not the vector itself.
  Self& AddObjectUsed(const std::vector<BoxedMap>& records) {
    return this->With("objectUsed", this->RecordList(records));
  }
  Self& AddAchievement(std::string v) { return this->With("achievement", std::move(v)); }
  Self& AddAvgCombos(float v) { return this->With("avgCombos", v); }
  // A separate key from "moves", so one event can report both the moves made and the moves left.
  Self& AddMovesLeft(int32_t v) { return this->With("movesLeft", v); }
  Self& AddRating(std::string v) { return this->With("rating", std::move(v)); }
  Self& AddTimeLeft(int32_t v) { return this->With("timeLeft", v); }
  Self& AddIteration(int32_t v) { return this->With("iteration", v); }
};

// Supplies only the wire name. Since Self is this class,
// LevelComplete("3").AddScore(10).AddStars(2) is still a BaseLevelComplete at the end of the
// chain.
class BaseLevelComplete : public LevelResultTracking<BaseLevelComplete> {
 public:
  explicit BaseLevelComplete(std::string level) : LevelResultTracking("levelComplete", std::move(level)) {}
};

// Differs from BaseLevelComplete in its name alone. A key added to the shared template becomes
// available to both results.
class BaseLevelFailed : public LevelResultTracking<BaseLevelFailed> {
 public:
  explicit BaseLevelFailed(std::string level) : LevelResultTracking("levelFailed", std::move(level)) {}
};

// Carries the level as its only parameter and offers no optional keys of its own.
class BasePlayerDies : public Tracking<BasePlayerDies> {
 public:
  explicit BasePlayerDies(std::string level) : Tracking("playerDies") { Add("level", std::move(level)); }
};

// The object that levelled up is required along with its new level. The skill, the source and the
// unique ids are optional details.
class BaseLevelUp : public Tracking<BaseLevelUp> {
 public:
  BaseLevelUp(std::string level, std::string objectId) : Tracking("levelUp") {
    Add("level", std::move(level));
    Add("objectId", std::move(objectId));
  }
  BaseLevelUp& AddSkillId(std::string v) { return With("skillId", std::move(v)); }
  BaseLevelUp& AddSourceId(std::string v) { return With("sourceId", std::move(v)); }
  BaseLevelUp& AddSourceUniqueId(std::string v) { return With("sourceUniqueId", std::move(v)); }
  BaseLevelUp& AddObjectUniqueId(std::string v) { return With("objectUniqueId", std::move(v)); }
  BaseLevelUp& AddObjectUniqueIdType(std::string v) { return With("objectUniqueIdType", std::move(v)); }
};

// The upgrade id is stored before the level, so it also comes first in the JSON object.
class BaseUpgrade : public Tracking<BaseUpgrade> {
 public:
  BaseUpgrade(std::string upgradeId, std::string level) : Tracking("upgrade") {
    Add("upgradeId", std::move(upgradeId));
    Add("level", std::move(level));
  }
  BaseUpgrade& AddReason(std::string v) { return With("reason", std::move(v)); }
  BaseUpgrade& AddIteration(int32_t v) { return With("iteration", v); }
  BaseUpgrade& AddAchievement(std::string v) { return With("achievement", std::move(v)); }
  BaseUpgrade& AddKey(std::string v) { return With("key", std::move(v)); }
};

// The name is the whole message: there are no required parameters and no optional keys here.
class BaseEndlessModeStart : public Tracking<BaseEndlessModeStart> {
 public:
  BaseEndlessModeStart() : Tracking("endlessModeStart") {}
};

// The distance is an int32_t, so a fractional distance has to be rounded by the caller before it
// gets here.
class BaseEndlessModeEnd : public Tracking<BaseEndlessModeEnd> {
 public:
  explicit BaseEndlessModeEnd(int32_t distance) : Tracking("endlessModeEnd") { Add("distance", distance); }
};

// Shares its wire name with the player data update, and the escaped text form of "inventory" and
// "wallet" is tied to that name. Renaming the event would change how those two maps are sent.
class BaseWalletInventoryEvent : public Tracking<BaseWalletInventoryEvent> {
 public:
  BaseWalletInventoryEvent(std::string reason, std::string location) : Tracking("updatePlayerData") {
    Add("reason", std::move(reason));
    Add("location", std::move(location));
    // Fixed to true with no argument for it, so callers of this class cannot leave it out of the
    // constructor's parameters.
    Add("trackingOnly", true);
  }
  // {"currencies": [records], "offset": 0}
  BaseWalletInventoryEvent& AddWallet(const std::vector<BoxedMap>& currencies);
  // {"items": [records], "offset": 0}
  BaseWalletInventoryEvent& AddInventory(const std::vector<BoxedMap>& items);
  // Free text that goes beside the required reason and does not replace it, since the two have
  // different keys.
  BaseWalletInventoryEvent& AddReasonDetails(std::string v) { return With("reasonDetails", std::move(v)); }
};

// Identified by its name. Score is a float and iteration an integer, so the two reach the wire as
// different kinds of number.
class BaseMilestoneAchieved : public Tracking<BaseMilestoneAchieved> {
 public:
  explicit BaseMilestoneAchieved(std::string name) : Tracking("milestoneAchieved") { Add("name", std::move(name)); }
  BaseMilestoneAchieved& AddDescription(std::string v) { return With("description", std::move(v)); }
  BaseMilestoneAchieved& AddScore(float v) { return With("score", v); }
  BaseMilestoneAchieved& AddLocation(std::string v) { return With("location", std::move(v)); }
  BaseMilestoneAchieved& AddIteration(int32_t v) { return With("iteration", v); }
};

// Pairs an elapsed time with the point reached. The point where measuring began is optional and
// has its own key.
class BaseTimeElapLoad : public Tracking<BaseTimeElapLoad> {
 public:
  BaseTimeElapLoad(int32_t timeElap, std::string pointInGame) : Tracking("timeElapLoad") {
    Add("timeElap", timeElap);
    Add("pointInGame", std::move(pointInGame));
  }
  BaseTimeElapLoad& AddStartPoint(std::string v) { return With("startPoint", std::move(v)); }
};

// Uses the same two required keys as BaseTimeElapLoad, so only the event name tells a timeout from
// a normal load.
class BaseTimeoutDetected : public Tracking<BaseTimeoutDetected> {
 public:
  BaseTimeoutDetected(int32_t timeElap, std::string pointInGame) : Tracking("timeoutDetected") {
    Add("timeElap", timeElap);
    Add("pointInGame", std::move(pointInGame));
  }
};

// Stands apart from the other notification events because it has the extra "didLaunchApp" flag,
// stored between the id and the type.
class BaseNotificationOpened : public Tracking<BaseNotificationOpened> {
 public:
  BaseNotificationOpened(std::string id, bool didLaunchApp) : Tracking("notificationOpened") {
    Add("uniqueNotificationId", std::move(id));
    Add("didLaunchApp", didLaunchApp);
    Add("type", "local");
  }
};

// Sent, received and dismissed notifications carry the same keys.
class BaseNotificationEvent : public Tracking<BaseNotificationEvent> {
 public:
  // Self is this class and not the class derived from it, so With() returns a
  // BaseNotificationEvent&. That is enough while the derived classes add no methods; one that did
  // would lose them after the first chained call.
  BaseNotificationEvent(std::string name, std::string id) : Tracking(std::move(name)) {
    Add("uniqueNotificationId", std::move(id));
    Add("type", "local");
  }
};
// Passes its wire name and the id upwards, as do the two classes that follow.
class BaseNotificationSent : public BaseNotificationEvent {
 public:
  explicit BaseNotificationSent(std::string id) : BaseNotificationEvent("notificationSent", std::move(id)) {}
};
class BaseNotificationReceived : public BaseNotificationEvent {
 public:
  explicit BaseNotificationReceived(std::string id) : BaseNotificationEvent("notificationReceived", std::move(id)) {}
};
class BaseNotificationDismissed : public BaseNotificationEvent {
 public:
  explicit BaseNotificationDismissed(std::string id) : BaseNotificationEvent("notificationDismissed", std::move(id)) {}
};

// Only the element is required. The "type" key is optional and free text here, whereas
// notification events fix it to "local".
class BaseUIElementClicked : public Tracking<BaseUIElementClicked> {
 public:
  explicit BaseUIElementClicked(std::string element) : Tracking("uiElementClicked") {
    Add("element", std::move(element));
  }
  BaseUIElementClicked& AddType(std::string v) { return With("type", std::move(v)); }
  BaseUIElementClicked& AddScreenName(std::string v) { return With("screenName", std::move(v)); }
  BaseUIElementClicked& AddLocation(std::string v) { return With("location", std::move(v)); }
  BaseUIElementClicked& AddGrade(int32_t v) { return With("grade", v); }
};

// "equippedTo" and "unequippedFrom" are independent keys, so moving an item from one holder to
// another can be told in a single event.
class BaseEquip : public Tracking<BaseEquip> {
 public:
  explicit BaseEquip(std::string equippedItem) : Tracking("equip") { Add("equippedItem", std::move(equippedItem)); }
  BaseEquip& AddEquippedTo(std::string v) { return With("equippedTo", std::move(v)); }
  BaseEquip& AddUnequippedFrom(std::string v) { return With("unequippedFrom", std::move(v)); }
};

// Three strings of the same type, so the argument order is the only guard against mixing up the
// level id, the level and the creator id.
class BaseLevelCreate : public Tracking<BaseLevelCreate> {
 public:
  BaseLevelCreate(std::string levelId, std::string level, std::string creatorId) : Tracking("levelCreate") {
    Add("levelId", std::move(levelId));
    Add("level", std::move(level));
    Add("creatorId", std::move(creatorId));
  }
};

// Downloading and rating a level carry the same keys.
template <class Self>
class LevelShareTracking : public Tracking<Self> {
 public:
  // The derived class supplies the event name as the first argument. The two ids come from the
  // caller.
  LevelShareTracking(std::string name, std::string levelId, std::string creatorId) : Tracking<Self>(std::move(name)) {
    this->Add("levelId", std::move(levelId));
    this->Add("creatorId", std::move(creatorId));
  }
  // Optional for both events. Even a "levelRate" event has no rating unless this is called.
  Self& AddRating(std::string v) { return this->With("rating", std::move(v)); }
};
class BaseLevelDownload : public LevelShareTracking<BaseLevelDownload> {
 public:
  BaseLevelDownload(std::string levelId, std::string creatorId)
      : LevelShareTracking("levelDownload", std::move(levelId), std::move(creatorId)) {}
};
class BaseLevelRate : public LevelShareTracking<BaseLevelRate> {
 public:
  BaseLevelRate(std::string levelId, std::string creatorId)
      : LevelShareTracking("levelRate", std::move(levelId), std::move(creatorId)) {}
};

// Completing and skipping the tutorial are two events with different names, not one event with a
// flag.
class BaseTutorialComplete : public Tracking<BaseTutorialComplete> {
 public:
  BaseTutorialComplete() : Tracking("tutorialComplete") {}
};
class BaseTutorialSkipped : public Tracking<BaseTutorialSkipped> {
 public:
  BaseTutorialSkipped() : Tracking("tutorialSkipped") {}
};

// The platform is the only key. Unlike the sharing events that follow, there is no location to
// add.
class BaseRegister : public Tracking<BaseRegister> {
 public:
  explicit BaseRegister(std::string platform) : Tracking("register") { Add("platform", std::move(platform)); }
};
// Offers a reason as well as a location, while invites and gifts offer the location alone.
class BaseShare : public Tracking<BaseShare> {
 public:
  explicit BaseShare(std::string platform) : Tracking("share") { Add("platform", std::move(platform)); }
  BaseShare& AddReason(std::string v) { return With("reason", std::move(v)); }
  BaseShare& AddLocation(std::string v) { return With("location", std::move(v)); }
};
class BaseInvite : public Tracking<BaseInvite> {
 public:
  explicit BaseInvite(std::string platform) : Tracking("invite") { Add("platform", std::move(platform)); }
  BaseInvite& AddLocation(std::string v) { return With("location", std::move(v)); }
};
class BaseSendGift : public Tracking<BaseSendGift> {
 public:
  explicit BaseSendGift(std::string platform) : Tracking("sendGift") { Add("platform", std::move(platform)); }
  BaseSendGift& AddLocation(std::string v) { return With("location", std::move(v)); }
};

// Gives the appeared and discarded events the same required level and optional difficulty, so the
// two can be matched on the same keys.
template <class Self>
class LevelSightTracking : public Tracking<Self> {
 public:
  LevelSightTracking(std::string name, std::string level) : Tracking<Self>(std::move(name)) {
    this->Add("level", std::move(level));
  }
  Self& AddDifficulty(std::string v) { return this->With("difficulty", std::move(v)); }
};
class BaseLevelAppeared : public LevelSightTracking<BaseLevelAppeared> {
 public:
  explicit BaseLevelAppeared(std::string level) : LevelSightTracking("levelAppeared", std::move(level)) {}
};
class BaseLevelDiscarded : public LevelSightTracking<BaseLevelDiscarded> {
 public:
  explicit BaseLevelDiscarded(std::string level) : LevelSightTracking("levelDiscarded", std::move(level)) {}
};

// Only a reason is sent, and it is free text: this class does not limit it to a fixed set of
// values.
class BaseErrorShown : public Tracking<BaseErrorShown> {
 public:
  explicit BaseErrorShown(std::string reason) : Tracking("errorShown") { Add("reason", std::move(reason)); }
};

// Says what changed, to which status and why. The optional details all take a single string, so a
// caller with a list of choices or parties must turn it into text first.
class BaseObjectStateChanged : public Tracking<BaseObjectStateChanged> {
 public:
  BaseObjectStateChanged(std::string changedObject, std::string status, std::string reason)
      : Tracking("objectStateChanged") {
    Add("changedObject", std::move(changedObject));
    Add("status", std::move(status));
    Add("reason", std::move(reason));
  }
  BaseObjectStateChanged& AddChangedProperties(std::string v) { return With("changedProperties", std::move(v)); }
  BaseObjectStateChanged& AddOptionConditions(std::string v) { return With("optionConditions", std::move(v)); }
  BaseObjectStateChanged& AddSituation(std::string v) { return With("situation", std::move(v)); }
  BaseObjectStateChanged& AddAllChoiceResults(std::string v) { return With("allChoiceResults", std::move(v)); }
  BaseObjectStateChanged& AddAllSelectedChoices(std::string v) { return With("allSelectedChoices", std::move(v)); }
  BaseObjectStateChanged& AddInvolvedParties(std::string v) { return With("involvedParties", std::move(v)); }
};

class BaseLevelTimeOut : public Tracking<BaseLevelTimeOut> {
 public:
  BaseLevelTimeOut() : Tracking("levelTimeOut") {}
};

// The flags are stored without any condition, whether true or false, so a false flag is not
// skipped by this constructor. They stay booleans and are not turned into text.
class BaseDialogueChosen : public Tracking<BaseDialogueChosen> {
 public:
  BaseDialogueChosen(std::string name, std::string choice, std::string choiceType, bool hasToken, bool isPremiumChoice,
                     bool isQuiz, bool isForced, bool isTimed)
      : Tracking("dialogueChosen") {
    Add("name", std::move(name));
    Add("choice", std::move(choice));
    Add("choiceType", std::move(choiceType));
    Add("hasToken", hasToken);
    Add("isPremiumChoice", isPremiumChoice);
    Add("isQuiz", isQuiz);
    Add("isForced", isForced);
    Add("isTimed", isTimed);
  }
  // Not linked to the constructor's isTimed: setting the flag does not add a time, and adding a
  // time does not set the flag.
  BaseDialogueChosen& AddTime(int32_t v) { return With("time", v); }
  BaseDialogueChosen& AddIteration(int32_t v) { return With("iteration", v); }
  BaseDialogueChosen& AddIterationReason(std::string v) { return With("iterationReason", std::move(v)); }
};

// The key is "friend", which is a C++ keyword and so could not serve as the argument's name.
class BaseFriendAdded : public Tracking<BaseFriendAdded> {
 public:
  explicit BaseFriendAdded(std::string friendId) : Tracking("friendAdded") { Add("friend", std::move(friendId)); }
  BaseFriendAdded& AddPlatform(std::string v) { return With("platform", std::move(v)); }
};

// Says only that an interaction took place. Which object was involved is not a parameter of this
// class.
class BaseGameObjectInteraction : public Tracking<BaseGameObjectInteraction> {
 public:
  BaseGameObjectInteraction() : Tracking("gameObjectInteraction") {}
};

// Game results and matches carry the same optional keys.
template <class Self>
class MatchTracking : public Tracking<Self> {
 public:
  // Takes just the name, because no key is required for a result or a match.
  explicit MatchTracking(std::string name) : Tracking<Self>(std::move(name)) {}
  Self& AddItemId(std::string v) { return this->With("itemId", std::move(v)); }
  Self& AddItemType(std::string v) { return this->With("itemType", std::move(v)); }
  Self& AddLabel(std::string v) { return this->With("label", std::move(v)); }
  Self& AddMatchId(std::string v) { return this->With("matchId", std::move(v)); }
};
// Shares the optional keys of the match events, although its name does not mention a match.
class BaseGameResult : public MatchTracking<BaseGameResult> {
 public:
  BaseGameResult() : MatchTracking("gameResult") {}
};
// The outcome of a match lies in the event name. Complete, lost, tie and won are separate classes
// with no outcome key.
class BaseMatchComplete : public MatchTracking<BaseMatchComplete> {
 public:
  BaseMatchComplete() : MatchTracking("matchComplete") {}
};
class BaseMatchLost : public MatchTracking<BaseMatchLost> {
 public:
  BaseMatchLost() : MatchTracking("matchLost") {}
};
class BaseMatchTie : public MatchTracking<BaseMatchTie> {
 public:
  BaseMatchTie() : MatchTracking("matchTie") {}
};
class BaseMatchWon : public MatchTracking<BaseMatchWon> {
 public:
  BaseMatchWon() : MatchTracking("matchWon") {}
};

// Used for items that come into being. The item id is required and its type optional.
template <class Self>
class ItemMadeTracking : public Tracking<Self> {
 public:
  ItemMadeTracking(std::string name, std::string itemId) : Tracking<Self>(std::move(name)) {
    this->Add("itemId", std::move(itemId));
  }
  Self& AddItemType(std::string v) { return this->With("itemType", std::move(v)); }
};
class BaseItemCrafted : public ItemMadeTracking<BaseItemCrafted> {
 public:
  explicit BaseItemCrafted(std::string itemId) : ItemMadeTracking("itemCrafted", std::move(itemId)) {}
};
class BaseItemCreated : public ItemMadeTracking<BaseItemCreated> {
 public:
  explicit BaseItemCreated(std::string itemId) : ItemMadeTracking("itemCreated", std::move(itemId)) {}
};

// Used for changes to something that exists already, so the content is required too and is stored
// before the item id.
template <class Self>
class ItemChangeTracking : public Tracking<Self> {
 public:
  ItemChangeTracking(std::string name, std::string content, std::string itemId) : Tracking<Self>(std::move(name)) {
    this->Add("content", std::move(content));
    this->Add("itemId", std::move(itemId));
  }
  Self& AddItemType(std::string v) { return this->With("itemType", std::move(v)); }
};
class BaseItemUpdated : public ItemChangeTracking<BaseItemUpdated> {
 public:
  BaseItemUpdated(std::string content, std::string itemId)
      : ItemChangeTracking("itemUpdated", std::move(content), std::move(itemId)) {}
};
class BaseDeckUpdated : public ItemChangeTracking<BaseDeckUpdated> {
 public:
  BaseDeckUpdated(std::string content, std::string itemId)
      : ItemChangeTracking("deckUpdated", std::move(content), std::move(itemId)) {}
  // Needs no this->, because the base is a concrete type by now. Labels exist only for decks, and
  // since AddItemType also returns BaseDeckUpdated, the two can be chained in either order.
  BaseDeckUpdated& AddLabel(std::string v) { return With("label", std::move(v)); }
};

// Only the pawn's name is required. A move reported without further calls says nothing about its
// distance or place.
class BasePawnMoved : public Tracking<BasePawnMoved> {
 public:
  explicit BasePawnMoved(std::string name) : Tracking("pawnMoved") { Add("name", std::move(name)); }
  BasePawnMoved& AddReason(std::string v) { return With("reason", std::move(v)); }
  // Signed, so a backward step can be reported as a negative number, such as -3.
  BasePawnMoved& AddDelta(int32_t v) { return With("delta", v); }
  BasePawnMoved& AddEnergy(int32_t v) { return With("energy", v); }
  BasePawnMoved& AddKind(std::string v) { return With("kind", std::move(v)); }
  BasePawnMoved& AddLocation(std::string v) { return With("location", std::move(v)); }
  BasePawnMoved& AddRarity(std::string v) { return With("rarity", std::move(v)); }
  BasePawnMoved& AddLabel(std::string v) { return With("label", std::move(v)); }
};

// Announces the change alone. Neither the old league nor the new one is a parameter of this class.
class BasePlayerLeagueChanged : public Tracking<BasePlayerLeagueChanged> {
 public:
  BasePlayerLeagueChanged() : Tracking("playerLeagueChanged") {}
};

// The same word serves as event name and as key: the name marks the kind of event, and the key
// says which action it was.
class BaseTimedAction : public Tracking<BaseTimedAction> {
 public:
  explicit BaseTimedAction(std::string timedAction) : Tracking("timedAction") {
    Add("timedAction", std::move(timedAction));
  }
  BaseTimedAction& AddLabel(std::string v) { return With("label", std::move(v)); }
  BaseTimedAction& AddTimedObject(std::string v) { return With("timedObject", std::move(v)); }
  BaseTimedAction& AddTimeToFinish(int32_t v) { return With("timeToFinish", v); }
  // A float, so fractional factors such as 1.5 can be sent, while the time to finish is a whole
  // number.
  BaseTimedAction& AddEffectMultiplier(float v) { return With("effectMultiplier", v); }
};

class BaseTransitionToMenu : public Tracking<BaseTransitionToMenu> {
 public:
  BaseTransitionToMenu() : Tracking("transitionToMenu") {}
};
// Requires a type, whereas going back to the menu is reported by the event name alone.
class BaseTransitionToGame : public Tracking<BaseTransitionToGame> {
 public:
  explicit BaseTransitionToGame(std::string type) : Tracking("transitionToGame") { Add("type", std::move(type)); }
};

}  // namespace KovixSDK

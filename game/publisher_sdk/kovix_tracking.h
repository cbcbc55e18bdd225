/*
 * Gives game code one place to create analytics events. Each static factory moves its arguments
 * into the matching event class and returns the new event by value, so the caller owns it and can
 * chain on it in the same expression. The factories only build: sending is left to Track() on the
 * returned object. Wire names and keys are set in the event classes, so a change to what is sent
 * belongs there and not here.
 */
#pragma once
// The one way analytics leave the game: ask a factory for an event, chain optional parameters, Track().
//   KovixTracking::LevelStart("3").Track(true);
//   KovixTracking::CustomEvent("skinUnlock").AddCustomParameter("levelNumber", 4).Track(true);
//
// Wire form (made by the facade's bridge): the parameter map as one JSON object in insertion order;
// null as null, nested maps as objects, JSON trees as they are, lists of strings, booleans, floats or
// integers as arrays, strings, booleans, floats and 32-bit integers as scalars; any other type is dropped
// with an error. For "updatePlayerData" the "inventory" and "wallet" maps travel as JSON text with every
// double quote escaped.
#include <cstdint>
#include <string>

#include "game/publisher_sdk/tracking_events.h"

namespace KovixSDK {

// Holds no data and has only static functions, so no instance is needed and no event can influence
// the next one through this class.
class KovixTracking {
 public:
  using BaseTracking = KovixSDK::BaseTracking;

  // The caller picks the event name here, while the other factories leave it to the event class.
  static BaseCustomEvent CustomEvent(std::string eventName) { return BaseCustomEvent(std::move(eventName)); }
  // Levels are text, so LevelStart("3") sends the string "3" and not the number 3.
  static BaseLevelStart LevelStart(std::string level) { return BaseLevelStart(std::move(level)); }
  static BaseLevelComplete LevelComplete(std::string level) { return BaseLevelComplete(std::move(level)); }
  static BaseLevelFailed LevelFailed(std::string level) { return BaseLevelFailed(std::move(level)); }
  static BasePlayerDies PlayerDies(std::string level) { return BasePlayerDies(std::move(level)); }
  // Level first, object second. Both are strings, so a swapped pair compiles and reports wrong
  // data.
  static BaseLevelUp LevelUp(std::string level, std::string objectId) {
    return BaseLevelUp(std::move(level), std::move(objectId));
  }
  // The id comes first here and the level second, the reverse of LevelUp.
  static BaseUpgrade Upgrade(std::string upgradeId, std::string level) {
    return BaseUpgrade(std::move(upgradeId), std::move(level));
  }
  // Returning {} calls the event's default constructor, which must stay non-explicit for this form
  // to compile.
  static BaseEndlessModeStart EndlessModeStart() { return {}; }
  static BaseEndlessModeEnd EndlessModeEnd(int32_t distance) { return BaseEndlessModeEnd(distance); }
  // This event goes out as "updatePlayerData", not under the factory's name, and its constructor
  // marks it as tracking only.
  static BaseWalletInventoryEvent WalletInventoryEvent(std::string reason, std::string location) {
    return BaseWalletInventoryEvent(std::move(reason), std::move(location));
  }
  static BaseMilestoneAchieved MilestoneAchieved(std::string name) { return BaseMilestoneAchieved(std::move(name)); }
  static BaseTimeElapLoad TimeElapLoad(int32_t timeElap, std::string pointInGame) {
    return BaseTimeElapLoad(timeElap, std::move(pointInGame));
  }
  // Takes the same arguments as TimeElapLoad, but the returned event has no AddStartPoint.
  static BaseTimeoutDetected TimeoutDetected(int32_t timeElap, std::string pointInGame) {
    return BaseTimeoutDetected(timeElap, std::move(pointInGame));
  }
  // Besides these two arguments the event carries a fixed "type" of "local".
  static BaseNotificationOpened NotificationOpened(std::string id, bool didLaunchApp) {
    return BaseNotificationOpened(std::move(id), didLaunchApp);
  }
  static BaseNotificationSent NotificationSent(std::string id) { return BaseNotificationSent(std::move(id)); }
  static BaseNotificationReceived NotificationReceived(std::string id) {
    return BaseNotificationReceived(std::move(id));
  }
  static BaseNotificationDismissed NotificationDismissed(std::string id) {
    return BaseNotificationDismissed(std::move(id));
  }
  static BaseUIElementClicked UIElementClicked(std::string element) { return BaseUIElementClicked(std::move(element)); }
  static BaseEquip Equip(std::string equippedItem) { return BaseEquip(std::move(equippedItem)); }
  // The argument order is level id, level, creator id. The download and rate events below leave
  // out the middle one.
  static BaseLevelCreate LevelCreate(std::string levelId, std::string level, std::string creatorId) {
    return BaseLevelCreate(std::move(levelId), std::move(level), std::move(creatorId));
  }
  static BaseLevelDownload LevelDownload(std::string levelId, std::string creatorId) {
    return BaseLevelDownload(std::move(levelId), std::move(creatorId));
  }
  // The rating itself is not an argument. It has to be chained with AddRating, or the event goes
  // out without it.
  static BaseLevelRate LevelRate(std::string levelId, std::string creatorId) {
    return BaseLevelRate(std::move(levelId), std::move(creatorId));
  }
  static BaseTutorialComplete TutorialComplete() { return {}; }
  static BaseTutorialSkipped TutorialSkipped() { return {}; }
  // The four platform events have separate types because their optional keys differ: Register adds
  // none, Share offers a reason and a location, Invite and SendGift a location only.
  static BaseRegister Register(std::string platform) { return BaseRegister(std::move(platform)); }
  static BaseShare Share(std::string platform) { return BaseShare(std::move(platform)); }
  static BaseInvite Invite(std::string platform) { return BaseInvite(std::move(platform)); }
  static BaseSendGift SendGift(std::string platform) { return BaseSendGift(std::move(platform)); }
  static BaseLevelAppeared LevelAppeared(std::string level) { return BaseLevelAppeared(std::move(level)); }
  static BaseLevelDiscarded LevelDiscarded(std::string level) { return BaseLevelDiscarded(std::move(level)); }
  static BaseErrorShown ErrorShown(std::string reason) { return BaseErrorShown(std::move(reason)); }
  static BaseObjectStateChanged ObjectStateChanged(std::string changedObject, std::string status, std::string reason) {
    return BaseObjectStateChanged(std::move(changedObject), std::move(status), std::move(reason));
  }
  // No level is asked for here, unlike LevelFailed, so the event does not say by itself which
  // level ran out of time.
  static BaseLevelTimeOut LevelTimeOut() { return {}; }
  // Five flags in a row are easy to mix up. Ending the call with true, false, false, false, true
  // means the choice has a token and is timed, but is not premium, a quiz or forced.
  static BaseDialogueChosen DialogueChosen(std::string name, std::string choice, std::string choiceType, bool hasToken,
                                           bool isPremiumChoice, bool isQuiz, bool isForced, bool isTimed) {
    return BaseDialogueChosen(std::move(name), std::move(choice), std::move(choiceType), hasToken, isPremiumChoice,
                              isQuiz, isForced, isTimed);
  }
  // The id is sent under the key "friend", not "friendId".
  static BaseFriendAdded FriendAdded(std::string friendId) { return BaseFriendAdded(std::move(friendId)); }
  static BaseGameObjectInteraction GameObjectInteraction() { return {}; }
  static BaseGameResult GameResult() { return {}; }
  static BaseItemCrafted ItemCrafted(std::string itemId) { return BaseItemCrafted(std::move(itemId)); }
  static BaseItemCreated ItemCreated(std::string itemId) { return BaseItemCreated(std::move(itemId)); }
  // Content comes before the item id, in this factory and in DeckUpdated.
  static BaseItemUpdated ItemUpdated(std::string content, std::string itemId) {
    return BaseItemUpdated(std::move(content), std::move(itemId));
  }
  static BaseDeckUpdated DeckUpdated(std::string content, std::string itemId) {
    return BaseDeckUpdated(std::move(content), std::move(itemId));
  }
  // Match events have no required parameters. Which match it was is known only if the caller
  // chains AddMatchId.
  static BaseMatchComplete MatchComplete() { return {}; }
  static BaseMatchLost MatchLost() { return {}; }
  static BaseMatchTie MatchTie() { return {}; }
  static BaseMatchWon MatchWon() { return {}; }
  static BasePawnMoved PawnMoved(std::string name) { return BasePawnMoved(std::move(name)); }
  static BasePlayerLeagueChanged PlayerLeagueChanged() { return {}; }
  static BaseTimedAction TimedAction(std::string timedAction) { return BaseTimedAction(std::move(timedAction)); }
  static BaseTransitionToMenu TransitionToMenu() { return {}; }
  // The type is required here, while TransitionToMenu carries nothing.
  static BaseTransitionToGame TransitionToGame(std::string type) { return BaseTransitionToGame(std::move(type)); }
};

}  // namespace KovixSDK

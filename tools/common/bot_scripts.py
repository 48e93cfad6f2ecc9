"""Headless-driver script blocks the game's bots share (the soak, the kill-and-check harness): what a player
in a hurry does with whatever opens by itself or stands between them and a level."""

# The popups that open by themselves: the daily quest surfacing and the rate-us prompt closed with the back
# key, the daily gift wheel's gift collected.
POPUPS = """wait 20
if-shown PopupDailyQuestPrefab
  back
  wait 30
end
if-shown PopupRateUsPrefab
  back
  wait 30
end
if-shown PopupDailyGiftPrefab
  wait-for CollectButton 900
  tap CollectButton
  wait 60
end
"""

# Without energy: the energy offer left through its confirmation, the rewarded advertisement for energy
# watched (unless a prompt that opened over it took the tap: the next answer closes it and comes back), or the store that comes with the out-of-energy toast closed and a while away.
ENERGY = """if-shown OfferCloseButton
  tap OfferCloseButton
  wait 30
  if-shown PopupConfirmPrefab
    tap RedButton
    wait 30
  end
end
if-shown WatchButton
  tap WatchButton
  wait 3s
  if-shown SandboxAdPrefab
    wait-for SandboxAdClose 900
    tap SandboxAdClose
    wait 90
  end
end
if-shown PopupStorePrefab
  back
  wait 30
end
if-shown BaseNotificationViewModelPrefab
  idle 3h
  wait 360
end
"""

# A tap meant for a button under a popup that opened a moment later can land on the popup's buy button: the
# purchase sheet that brings is cancelled, as a player who did not mean to buy would. An advertisement left
# open (its watch came after a prompt that opened over the offer) is closed.
SHEET = """if-shown SandboxCancelButton
  tap SandboxCancelButton
  wait 60
end
if-shown SandboxAdClose
  tap SandboxAdClose
  wait 90
end
"""

ANSWER = SHEET + POPUPS + ENERGY

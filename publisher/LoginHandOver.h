#pragma once

// Where the login scene hands over to the game: the one place that decides. The logos scene
// when it is registered, else (until the boot chain is built) the shop with a new game in the
// first slot, as the game starts without the login.
class LoginHandOver {
public:
    static void ProceedToGame();
};

// pellavo in a web page: the browser's animation frames drive the game.
#include "engine/backend/web/browser_loop.h"
#include "web/web_game.h"

int main() {
    std::shared_ptr<WebGame> game = WebGame::open();
    if (!game) return 1;
    eng::web::runAtAnimationFrames([game] { return game->animationFrame(); });
    return 0;
}

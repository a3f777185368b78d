// pellavo in a web page: the browser's animation frames drive the game.
#include <memory>

#include "engine/backend/web/browser_loop.h"
#include "engine/backend/web/browser_page.h"
#include "web/web_game.h"

int main() {
    std::shared_ptr<WebGame> game = WebGame::open();
    if (!game) return 1;
    // The tab may be hidden and shown after the game has ended and gone.
    eng::web::onVisibilityChange([weak = std::weak_ptr<WebGame>(game)](bool hidden) {
        if (auto g = weak.lock()) g->visibilityChanged(hidden);
    });
    eng::web::runAtAnimationFrames([game] { return game->animationFrame(); });
    return 0;
}

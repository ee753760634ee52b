#pragma once

class ChangeCardPriceManager;
class NewsManager;
class VuriVaZuzezManager;
namespace engine {
class GameObject;
}

// The shop scene's market screens that stand on the room's canvas: the social feed's side panel
// with its tab and entries, the end-of-day price report's panel, and the harder mode's crown.
class ZedoRodaMarketScreens {
public:
    static void BuildSocialFeed(engine::GameObject& canvas, NewsManager& feed);
    // Hidden until the end-of-day summary shows it.
    // Under the end-of-day summary's price-changes step, which shows and hides it.
    static engine::GameObject* BuildPriceReport(engine::GameObject& priceChangesStep, ChangeCardPriceManager& news);
    static void BuildVuriVaZuzezCrown(engine::GameObject& canvas, VuriVaZuzezManager& mode);
};

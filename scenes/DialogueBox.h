#pragma once

namespace engine {
class GameObject;
}
class DialogueRunner;

// The dialogue box of a scene with dialogue, at the bottom of its canvas (1920 x 1080 reference
// units): the speaker's title plate with the hearts beside it, the body text, three option buttons,
// the continue arrow, the two follow-up buttons and the portrait places. It adds the dialogue
// screen, the variable storage and the "visited" tracker to the runner's object and wires the
// runner to them. The box shows while a conversation runs.
class DialogueBox {
public:
    // cursor: the scene's software cursor (card links are looked up under it).
    static engine::GameObject& Build(engine::GameObject& canvas, DialogueRunner& runner, engine::GameObject* cursor);
};

// The scene's software cursor: an arrow on the canvas with the hit area that screen buttons feel.
class SoftwareCursor {
public:
    static engine::GameObject& Build(engine::GameObject& canvas);
};

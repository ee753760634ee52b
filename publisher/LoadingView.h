/*
 * A view that can also hide its loading text when an error arrives.
 */
#pragma once
#include "publisher/View.h"

class LoadingView : public View {
public:
    /* May be null: PopulateWithError checks it. */
    engine::Text* loadingText = nullptr;
    void Awake() override;
    void Start() override;
    using View::PopulateWithError;
    void PopulateWithError(EventIds id, std::int64_t status, const ErrorResponse& error) override;
};

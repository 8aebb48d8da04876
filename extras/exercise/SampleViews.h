#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "extras/exercise/OpenWithData.h"
#include "views/View.h"

// The sample views the exercise scenes drive. Their kinds and transitions are in their
// templates (assets/UI/<name>.json).

// Has no template: opening it shows the loader's error line.
class NotExistView final : public Toolkit::UI::View<> {};

// Counts its opens and closes.
class OpenCloseCountView final : public Toolkit::UI::View<> {
public:
    int prepareCount = 0;    // OnPrepareOpen calls
    int openCloseCount = 0;  // +1 per completed open, -1 per completed close

protected:
    void OnPrepareOpen() override { ++prepareCount; }
    void OnOpen() override { ++openCloseCount; }
    void OnClose() override { --openCloseCount; }
};

class SimpleView final : public Toolkit::UI::View<> {};
class SimpleAnimView final : public Toolkit::UI::View<> {};

// A window that writes its class name into its label when it has opened.
class SimpleWindowLabelView : public Toolkit::UI::View<> {
public:
    Engine::Text* tex = nullptr;  // template setting "tex": the label's node

protected:
    void OnOpen() override;
};

class SimpleWindowAView final : public SimpleWindowLabelView {};
class SimpleWindowBView final : public SimpleWindowLabelView {};
class SimpleWindowCView final : public SimpleWindowLabelView {};

class SimpleWindowView final : public Toolkit::UI::View<> {
public:
    std::string myName = "SimpleWindowView";
};

class OpenWithDataView final : public Toolkit::UI::View<OpenWithData> {};

/*
 * Brackets a scripted sequence with console lines and the finished flag; typeid of *this names the
 * derived class.
 */
#include "extras/exercise/Exercise.h"

#include <string>

#include "engine/log/Console.h"
#include "views/ViewClass.h"

void Exercise::Begin() {
    finished = false;
    Engine::Console::Info("开始测试 " + std::string(Toolkit::UI::SimpleClassName(typeid(*this))));
}

void Exercise::End() {
    Engine::Console::Info("测试完成 " + std::string(Toolkit::UI::SimpleClassName(typeid(*this))));
    finished = true;
}

#include "state.h"

namespace vext {

Game::Game(View& view, Clock& clock, Random& random, QDir gameDir)
    : view_(view), clock_(clock), random_(random), dir_(std::move(gameDir)) {}

bool Game::FormCreate() { return true; }
void Game::BitBExitClick() {}
void Game::ImgGam1Click() {}
void Game::imgGam2Click() {}
void Game::LbU1Click() {}
void Game::LbU2Click() {}
void Game::LbU3Click() {}
void Game::LbU4Click() {}
void Game::LbU5Click() {}
void Game::SpeedButton1Click() {}
void Game::SpeedButton2Click() {}
void Game::SpeedButton3Click() {}
void Game::SpeedButton4Click() {}
void Game::SpeedButton5Click() {}
void Game::SpeedButton6Click() {}
void Game::ImgContinClick() {}
void Game::ImgVperiodClick() {}
void Game::Timer1Timer() {}
void Game::ExposureTimer() {}
void Game::imgWinWinClick() {}
void Game::ImgClick(int) {}

} // namespace vext

// The yardstick of the start-up bench for the Windows edition: a bare Win32 window over the whole
// screen painting the start screen as one BMP, so that the game's start (under Wine, on the same
// display and wineserver) can be measured against the least a Windows program does to show it.
//
//   start_anchor.exe [--caption] [PICTURE.bmp]
//
// The picture is start-screen.bmp in the current folder unless named: screen_camera writes it there,
// a picture of the game's settled start screen. With --caption the exit button is a real button over
// it, its caption «Выход» set in Tahoma (the game's font): what text and a control cost a program.
#include <windows.h>

namespace {

HBITMAP picture = nullptr;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the picture covers it all
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ before = SelectObject(source, picture);
        BITMAP size{};
        GetObjectW(picture, sizeof size, &size);
        BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
        SelectObject(source, before);
        DeleteDC(source);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    const bool caption = wcsncmp(commandLine, L"--caption", 9) == 0;
    if (caption) commandLine += commandLine[9] == L' ' ? 10 : 9;
    picture = static_cast<HBITMAP>(LoadImageW(nullptr, *commandLine ? commandLine : L"start-screen.bmp",
                                              IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!picture) return 1;
    SetProcessDPIAware(); // real pixels, as the game's window
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"StartAnchor";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(
        0, windowClass.lpszClassName, L"start anchor", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance, nullptr);
    if (caption) { // at its place on a 1366 × 768 screen, the one the camera uses
        HWND exit = CreateWindowExW(0, L"BUTTON", L"Выход", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 4, 5, 57,
                                    17, window, nullptr, instance, nullptr);
        HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma");
        SendMessageW(exit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}

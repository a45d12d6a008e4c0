// The yardstick of the start-up bench for the Windows edition: a bare Win32 window over the whole
// screen painting the start screen as one BMP, so that the game's start (under Wine, on the same
// display and wineserver) can be measured against the least a Windows program does to show it.
//
//   start_anchor.exe [PICTURE.bmp]
//
// The picture is start-screen.bmp in the current folder unless named: screen_camera writes it there,
// a picture of the game's settled start screen.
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
    CreateWindowExW(0, windowClass.lpszClassName, L"start anchor", WS_POPUP | WS_VISIBLE, 0, 0,
                    GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance,
                    nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}

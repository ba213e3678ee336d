// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frame_menus.h"

#include "app/file_commands.h"
#include "app/play_saves.h"

std::vector<platform::Menu> GameMenus() {
    return {
        {"\xCC\xA7\xB2\xD9(&F)",                                              // ﾌｧｲﾙ(&F)
         {{kNewGameCommand, "\x90\x56\x8B\x4B\x83\x51\x81\x5B\x83\x80(&N)"},  // 新規ゲーム
          {kOpenCommand, "\x8A\x4A\x82\xAD(&O)...\tCtrl+O"},                  // 開く
          {kSaveCommand, "\x95\xDB\x91\xB6(&S)\tCtrl+S"},                     // 保存
          {},
          {kExitCommand,  // ｱﾌﾟﾘｹｰｼｮﾝの終了
           "\xB1\xCC\xDF\xD8\xB9\xB0\xBC\xAE\xDD\x82\xCC\x8F\x49\x97\xB9(&X)"}}},
        {"BGM\x82\xCC\x90\xDD\x92\xE8(&B)",                           // BGMの設定(&B)
         {{kMusicOffCommand, "BGM\x82\xF0\x8E\x7E\x82\xDF\x82\xE9"},  // BGMを止める
          {kWaveMusicCommand,  // ＷＡＶＥによるＢＧＭ
           "\x82\x76\x82\x60\x82\x75\x82\x64\x82\xC9\x82\xE6\x82\xE9\x82\x61\x82\x66\x82\x6C"},
          {kMidiMusicCommand,  // ＭＩＤＩによるＢＧＭ
           "\x82\x6C\x82\x68\x82\x63\x82\x68\x82\xC9\x82\xE6\x82\xE9\x82\x61\x82\x66\x82\x6C"}}},
        {"\xB3\xA8\xDD\xC4\xDE\xB3(&W)",  // ｳｨﾝﾄﾞｳ(&W)
         {{kMapCommand, "\x89\x48\x90\x58\x92\xAC\x83\x7D\x83\x62\x83\x76"},  // 羽森町マップ
          {kGuideCommand,  // 羽森タウンガイド
           "\x89\x48\x90\x58\x83\x5E\x83\x45\x83\x93\x83\x4B\x83\x43\x83\x68"},
          {kDiaryCommand, "\x8A\x88\x93\xAE\x93\xFA\x8E\x8F"},                    // 活動日誌
          {kPhotoCommand, "\x83\x74\x83\x48\x83\x67"},                            // フォト
          {kProfileCommand, "\x83\x76\x83\x8D\x83\x74\x83\x42\x81\x5B\x83\x8B"},  // プロフィール
          {kMessageCommand, "\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57"},          // メッセージ
          {kAlbumCommand, "\x83\x41\x83\x8B\x83\x6F\x83\x80"}}},                  // アルバム
        // The player's options, which the game as first designed did not have.
        {"\x90\xDD\x92\xE8(&O)",                              // 設定(&O)
         {{kSettingsCommand, "\x90\xDD\x92\xE8(&S)...\tF2"},  // 設定(&S)...
          {kSkipCommand, "\x8A\xF9\x93\xC7\x83\x58\x83\x4C\x83\x62\x83\x76(&K)"}}},  // 既読スキップ
        // A way out of every screen: back to the title or out of the program.
        {"\x83\x51\x81\x5B\x83\x80(&G)",  // ゲーム(&G)
         {{kTitleCommand,                 // タイトルへ戻る(&T)
           "\x83\x5E\x83\x43\x83\x67\x83\x8B\x82\xD6\x96\xDF\x82\xE9(&T)"},
          {},
          // Saves made at any moment (the file menu's saves hold the day's start).
          {kQuickSaveCommand, "\x83\x4E\x83\x43\x83\x62\x83\x4E\x83\x5A\x81\x5B\x83\x75(&Q)\tF5"},
          {kQuickLoadCommand, "\x83\x4E\x83\x43\x83\x62\x83\x4E\x83\x8D\x81\x5B\x83\x68(&L)\tF9"},
          {kRollbackCommand,
           "\x88\xEA\x82\xC2\x91\x4F\x82\xCC\x91\x49\x91\xF0\x8E\x88\x82\xD6\x96\xDF\x82\xE9(&Z)\tCtrl+Z"},
          {},
          {kExitCommand, "\x8F\x49\x97\xB9(&X)"}}},  // 終了(&X)
        // The frame's own help menu: the game window is always there, so its menu bar
        // is the only one the player sees and has to reach the about box.
        {"\xCD\xD9\xCC\xDF(&H)",  // ﾍﾙﾌﾟ(&H)
         {{kAboutCommand,         // ﾊﾞｰｼﾞｮﾝ情報(Vask) (&A)...
           "\xCA\xDE\xB0\xBC\xDE\xAE\xDD\x8F\xEE\x95\xF1(Vask) (&A)..."}}},
    };
}

int GameMenuPosition() {
    const std::vector<platform::Menu> menus = GameMenus();
    for (std::size_t i = 0; i < menus.size(); ++i) {
        for (const platform::MenuItem& item : menus[i].items)
            if (item.id == kTitleCommand) return static_cast<int>(i);
    }
    return -1;
}

std::vector<platform::Accelerator> GameAccelerators() {
    return {{platform::keyForAscii('O'), platform::kCtrlKey, kOpenCommand},
            {platform::keyForAscii('S'), platform::kCtrlKey, kSaveCommand},
            {platform::Key::F2, platform::KeyState{}, kSettingsCommand},
            {platform::Key::F5, platform::KeyState{}, kQuickSaveCommand},
            {platform::Key::F9, platform::KeyState{}, kQuickLoadCommand},
            {platform::keyForAscii('Z'), platform::kCtrlKey, kRollbackCommand}};
}

# Which picture is compiled in under which name, as symbol:file pairs: read by
# the programs' build (CMakeLists.txt here) and by the fuzz build.
set(ORVELLA_PLAYER_PICTURES LogoPng:logo.png PlayerAboutJpeg:player_about.jpg)
# The small pictures: tools/make-resources draws each again at 150% and 200%,
# compiled in as <symbol>150 and <symbol>200 from <stem>_150 and <stem>_200.
set(ORVELLA_SCALED_PICTURES
    PlusBmp:plus.bmp MinusBmp:minus.bmp
    MenuOpenPng:menu_open.png MenuPropertiesPng:menu_properties.png MenuSavePng:menu_save.png
    MenuDeletePng:menu_delete.png MenuAddButtonPng:menu_addbutton.png MenuExitPng:menu_exit.png
    MenuToFrontPng:menu_tofront.png MenuWwwPng:menu_www.png MenuAboutPng:menu_about.png
    OkGlyphPng:glyph_ok.png CancelGlyphPng:glyph_cancel.png ChangeGlyphPng:glyph_change.png
    WebGlyphPng:glyph_web.png)
set(ORVELLA_EDITOR_PICTURES ${ORVELLA_SCALED_PICTURES} StudioAboutJpeg:studio_about.jpg)
foreach(picture IN LISTS ORVELLA_SCALED_PICTURES)
  string(REPLACE ":" ";" parts ${picture})
  list(GET parts 0 symbol)
  list(GET parts 1 file)
  get_filename_component(stem ${file} NAME_WE)
  get_filename_component(ext ${file} EXT)
  foreach(percent 150 200)
    list(APPEND ORVELLA_EDITOR_PICTURES ${symbol}${percent}:${stem}_${percent}${ext})
  endforeach()
endforeach()

# Drawing, windows, text and PNG files: SDL2, SDL2_ttf and libpng from Debian.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(PNG REQUIRED)
target_link_libraries(engine PUBLIC SDL2::SDL2 SDL2_ttf::SDL2_ttf PNG::PNG)

# The drawing backend on its own, for a look at it before the game's screens exist.
add_executable(render_demo ${CMAKE_CURRENT_SOURCE_DIR}/app/tools/RenderDemo.cpp)
target_link_libraries(render_demo PRIVATE engine cardshop_warnings cardshop_prototypes)

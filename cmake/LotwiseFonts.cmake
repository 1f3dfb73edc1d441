# lotwise_embed_fonts(<target>)
# Embeds the program's fonts in <target> as Qt resources under ":/fonts/":
#   Inter-400.otf ... Inter-700.otf     from Debian's fonts-inter
#   MaterialIcons.ttf                   from Debian's fonts-material-design-icons-iconfont
#   Poppins-400.ttf ... Poppins-700.ttf from npm's @fontsource/poppins (latin subset, WOFF),
#                                       turned into TrueType at build time by woff_ke_ttf.py
# Only the weights the type scale uses (400, 500, 600, 700) go in.
#
# The npm package is fetched once per build tree into <build>/fonts/npm with npm's cache
# preferred, so a machine that fetched it before builds offline. When npm or the registry cannot
# be reached the build goes on without Poppins (that font choice then shows the platform font)
# and CMake warns. The same applies to a missing Debian font package.

set(LOTWISE_POPPINS_VERSION "5.3.1" CACHE STRING "Version of the npm package @fontsource/poppins to embed")

function(_lotwise_font_debian out_var source dest)
    if(EXISTS "${source}")
        configure_file("${source}" "${dest}" COPYONLY)
        set(${out_var} "${dest}" PARENT_SCOPE)
    else()
        message(WARNING "Font file ${source} not found (run scripts/setup-deps); it is left out of the build")
        set(${out_var} "" PARENT_SCOPE)
    endif()
endfunction()

# Fetches @fontsource/poppins into <dir>/npm unless it is there already; sets <out_var> to the
# folder holding its font files, or to "" when it could not be had.
function(_lotwise_poppins_fetch out_var dir)
    set(pkg "${dir}/npm/node_modules/@fontsource/poppins")
    set(stamp "${dir}/npm/poppins-${LOTWISE_POPPINS_VERSION}.stamp")
    if(EXISTS "${stamp}" AND EXISTS "${pkg}/files")
        set(${out_var} "${pkg}/files" PARENT_SCOPE)
        return()
    endif()
    set(${out_var} "" PARENT_SCOPE)
    find_program(LOTWISE_NPM npm)
    if(NOT LOTWISE_NPM)
        message(WARNING "npm not found: the Poppins font is left out and falls back to the platform font "
                        "(run scripts/setup-deps)")
        return()
    endif()
    file(MAKE_DIRECTORY "${dir}/npm")
    message(STATUS "Fetching @fontsource/poppins@${LOTWISE_POPPINS_VERSION} with npm")
    execute_process(
        COMMAND "${LOTWISE_NPM}" install --prefix "${dir}/npm"
                "@fontsource/poppins@${LOTWISE_POPPINS_VERSION}"
                --no-save --no-package-lock --ignore-scripts --no-audit --no-fund
                --prefer-offline --fetch-retries=0 --fetch-timeout=20000 --loglevel=error
        WORKING_DIRECTORY "${dir}/npm"
        RESULT_VARIABLE rc
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err
        TIMEOUT 180)
    if(NOT rc EQUAL 0 OR NOT EXISTS "${pkg}/files")
        string(STRIP "${err}" err)
        message(WARNING "npm could not fetch @fontsource/poppins@${LOTWISE_POPPINS_VERSION} (${rc}): "
                        "the Poppins font is left out and falls back to the platform font. ${err}")
        return()
    endif()
    file(TOUCH "${stamp}")
    set(${out_var} "${pkg}/files" PARENT_SCOPE)
endfunction()

function(lotwise_embed_fonts target)
    set(dir "${CMAKE_BINARY_DIR}/fonts")
    set(files "")

    foreach(pair IN ITEMS 400:Regular 500:Medium 600:SemiBold 700:Bold)
        string(REPLACE ":" ";" pair "${pair}")
        list(GET pair 0 weight)
        list(GET pair 1 name)
        _lotwise_font_debian(f "/usr/share/fonts/opentype/inter/Inter-${name}.otf" "${dir}/Inter-${weight}.otf")
        list(APPEND files ${f})
    endforeach()
    _lotwise_font_debian(f "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
                         "${dir}/MaterialIcons.ttf")
    list(APPEND files ${f})

    _lotwise_poppins_fetch(poppins "${dir}")
    if(poppins)
        find_package(Python3 COMPONENTS Interpreter)
        if(NOT Python3_Interpreter_FOUND)
            message(WARNING "No Python 3: Poppins is embedded as WOFF, which Qt loads on Linux but not on Windows")
        endif()
        foreach(pair IN ITEMS 400:Regular 500:Medium 600:SemiBold 700:Bold)
            string(REPLACE ":" ";" pair "${pair}")
            list(GET pair 0 weight)
            list(GET pair 1 name)
            set(woff "${poppins}/poppins-latin-${weight}-normal.woff")
            if(NOT EXISTS "${woff}")
                message(WARNING "${woff} is missing from the npm package; that weight is left out")
                continue()
            endif()
            if(Python3_Interpreter_FOUND)
                set(ttf "${dir}/Poppins-${weight}.ttf")
                add_custom_command(
                    OUTPUT "${ttf}"
                    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/cmake/woff_ke_ttf.py"
                            "${woff}" "${ttf}" Poppins ${name}
                    DEPENDS "${woff}" "${PROJECT_SOURCE_DIR}/cmake/woff_ke_ttf.py"
                    COMMENT "Converting Poppins ${weight} to TrueType"
                    VERBATIM)
                list(APPEND files "${ttf}")
            else()
                configure_file("${woff}" "${dir}/Poppins-${weight}.woff" COPYONLY)
                list(APPEND files "${dir}/Poppins-${weight}.woff")
            endif()
        endforeach()
    endif()

    if(files)
        qt_add_resources(${target} lotwise_fonts PREFIX "/fonts" BASE "${dir}" FILES ${files})
    endif()
endfunction()

# lotwise_embed_receipt_fonts(<target>)
# Embeds the receipts' faces in <target> as Qt resources under ":/fonts/kwitansi/": Nimbus Roman
# (regular, bold, italic, bold italic) and Nimbus Sans (regular, bold) from Debian's
# fonts-urw-base35, the metric twins of the PDF standard Times and Helvetica, cut to Latin-1,
# turned into TrueType and renamed "Lotwise Kuitansi Serif" and "Lotwise Kuitansi Sans" by
# font_kwitansi.py. Receipts cannot be printed without them, so a missing font file or a Python
# without fontTools stops the configuration.
set(LOTWISE_URW_FONT_DIR "/usr/share/fonts/opentype/urw-base35" CACHE PATH
    "Folder of the URW base 35 OpenType fonts (Debian fonts-urw-base35)")

function(_lotwise_python_fonttools out_var)
    find_package(Python3 COMPONENTS Interpreter QUIET)
    set(candidates "")
    if(Python3_Interpreter_FOUND)
        list(APPEND candidates "${Python3_EXECUTABLE}")
    endif()
    find_program(LOTWISE_SYSTEM_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
    if(LOTWISE_SYSTEM_PYTHON3)
        list(APPEND candidates "${LOTWISE_SYSTEM_PYTHON3}")
    endif()
    foreach(py IN LISTS candidates)
        execute_process(COMMAND "${py}" -c "import fontTools.subset, fontTools.pens.cu2quPen"
                        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
        if(rc EQUAL 0)
            set(${out_var} "${py}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "No Python 3 with fontTools found (tried: ${candidates}); the receipt fonts are made "
                        "with it. Install python3-fonttools (scripts/setup-deps).")
endfunction()

function(lotwise_embed_receipt_fonts target)
    _lotwise_python_fonttools(py)
    set(dir "${CMAKE_BINARY_DIR}/fonts/kwitansi")
    file(MAKE_DIRECTORY "${dir}")
    set(files "")
    foreach(entry IN ITEMS
            "NimbusRoman-Regular:Serif-Regular:Lotwise Kuitansi Serif:Regular"
            "NimbusRoman-Bold:Serif-Bold:Lotwise Kuitansi Serif:Bold"
            "NimbusRoman-Italic:Serif-Italic:Lotwise Kuitansi Serif:Italic"
            "NimbusRoman-BoldItalic:Serif-BoldItalic:Lotwise Kuitansi Serif:Bold Italic"
            "NimbusSans-Regular:Sans-Regular:Lotwise Kuitansi Sans:Regular"
            "NimbusSans-Bold:Sans-Bold:Lotwise Kuitansi Sans:Bold")
        string(REPLACE ":" ";" entry "${entry}")
        list(GET entry 0 source)
        list(GET entry 1 name)
        list(GET entry 2 family)
        list(GET entry 3 style)
        set(otf "${LOTWISE_URW_FONT_DIR}/${source}.otf")
        if(NOT EXISTS "${otf}")
            message(FATAL_ERROR "Receipt font ${otf} not found: install fonts-urw-base35 (scripts/setup-deps) "
                                "or set LOTWISE_URW_FONT_DIR")
        endif()
        set(ttf "${dir}/${name}.ttf")
        add_custom_command(
            OUTPUT "${ttf}"
            COMMAND "${py}" "${PROJECT_SOURCE_DIR}/cmake/font_kwitansi.py" "${otf}" "${ttf}" "${family}" "${style}"
            DEPENDS "${otf}" "${PROJECT_SOURCE_DIR}/cmake/font_kwitansi.py"
            COMMENT "Making the receipt face ${name}"
            VERBATIM)
        list(APPEND files "${ttf}")
    endforeach()
    qt_add_resources(${target} lotwise_fonts_kwitansi PREFIX "/fonts/kwitansi" BASE "${dir}" FILES ${files})
endfunction()

# The asan preset turns ZB_SANITIZE on: every target of the tree gets
# AddressSanitizer and UndefinedBehaviorSanitizer, and UB aborts.
if(ZB_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
